#pragma once
/// Registers the main menu shell's components: top bar, sections, footer, fly-ins, the alert toast with the
/// template reader.
#include "engine/assets/ComponentRegistry.h"

namespace Game::UI::Windows {

void RegisterMenuComponents(Engine::ComponentRegistry& registry);

} // namespace Game::UI::Windows
