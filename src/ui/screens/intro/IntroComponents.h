#pragma once
/// Registers the first run's popups with the template reader: the intro story and the privacy
/// popup.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterIntroComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
