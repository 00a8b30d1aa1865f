#pragma once
/// Registers the battle scene's components: the stage, camera, parallax and unit views with the template
/// reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::Battle {

void RegisterBattleComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Battle
