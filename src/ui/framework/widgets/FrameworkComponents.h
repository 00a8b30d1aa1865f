#pragma once
/// Registers the framework's scene components with the template reader: the window registry, the
/// touch blocker, the curtains, the custom button and the common widgets.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI {

void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI
