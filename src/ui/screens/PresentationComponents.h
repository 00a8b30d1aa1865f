#pragma once
/// Registers every scene component of the screens and the battle with the template reader: the
/// window registry and each area's own components. The application calls this once, after the
/// engine's and the framework's registrations.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI {

void RegisterPresentationComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI
