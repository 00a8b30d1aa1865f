#pragma once
/// The scene components of the troops screen and the unit card.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows::Troops {

void RegisterTroopsComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows::Troops
