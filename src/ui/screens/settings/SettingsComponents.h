#pragma once
/// The settings screens' components: the settings, consent, support and avatar popups, their rows,
/// the top bar's menu button and name, and the frame-rate readout.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterSettingsComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
