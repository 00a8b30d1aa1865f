#pragma once
/// Registers the arena bonus popup's components with the template reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows::Pvp {

void RegisterPvpComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows::Pvp
