#pragma once
/// Registers the developer panel, its toggle and views, and the developers' test components with
/// the template reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows::Debug {

void RegisterDebugComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows::Debug
