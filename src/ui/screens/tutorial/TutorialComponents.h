#pragma once
/// Registers the tutorial's components with the template reader: the target anchor and the
/// overlay's views.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterTutorialComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
