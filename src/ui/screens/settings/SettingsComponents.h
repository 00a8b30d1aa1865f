#pragma once
/// The settings screens' components: the settings, consent, support and avatar popups, their rows,
/// the frame-rate readout and the render-texture warm-up.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterSettingsComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
