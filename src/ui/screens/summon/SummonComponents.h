#pragma once
/// The summon popup's components and the two rig studios (summoning scene, hero tower).
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterSummonComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
