#pragma once
/// Registers the home screen's components, the campaign path and the chapter map with the template reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterHomeComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
