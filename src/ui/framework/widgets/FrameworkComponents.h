#pragma once
/// Registers the framework's scene components with the template reader: the touch blocker, the
/// invisible touch target, the typed test popup, the curtains, the custom button, the localized
/// labels, the canvas scaling and safe-area components, the atlas image and the common widgets.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI {

void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI
