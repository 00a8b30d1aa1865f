#pragma once
/// The scene components of the base screen, the achievement road and the research popup.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterBaseComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
