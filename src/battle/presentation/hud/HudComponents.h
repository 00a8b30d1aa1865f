#pragma once
/// Registers the battle HUD's components, the outcome screen and the battle's popups with the template
/// reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::Battle::Hud {

void RegisterHudComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Battle::Hud
