#pragma once
/// Registers the developer preview's components with the template reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::Battle::Preview {

void RegisterPreviewComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Battle::Preview
