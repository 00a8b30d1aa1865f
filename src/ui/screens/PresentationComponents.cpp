#include "ui/screens/PresentationComponents.h"

#include "battle/presentation/BattleComponents.h"
#include "battle/presentation/hud/HudComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeComponents.h"
#include "ui/screens/menu/MenuComponents.h"
#include "ui/screens/pvp/PvpComponents.h"

namespace Game::UI {

void RegisterPresentationComponents(Engine::ComponentRegistry& registry) {
    Windows::UiRoot::Register(registry);
    Battle::RegisterBattleComponents(registry);
    Battle::Hud::RegisterHudComponents(registry);
    Windows::RegisterMenuComponents(registry);
    Windows::RegisterHomeComponents(registry);
    Windows::Pvp::RegisterPvpComponents(registry);
}

} // namespace Game::UI
