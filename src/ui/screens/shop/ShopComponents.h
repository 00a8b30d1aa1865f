#pragma once
/// Registers the shop section's and the shop popups' components.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows::Shop {

void RegisterShopComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows::Shop
