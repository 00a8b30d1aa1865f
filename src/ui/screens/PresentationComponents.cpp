/*
 * Joins the component lists of the screens and the battle into one pass over a single registry.
 * Each area keeps its own list behind its own function, and nothing is stored here.
 */
#include "ui/screens/PresentationComponents.h"

#include "battle/presentation/BattleComponents.h"
#include "battle/presentation/hud/HudComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/base/BaseComponents.h"
#include "ui/screens/debug/DebugComponents.h"
#include "ui/screens/home/HomeComponents.h"
#include "ui/screens/intro/IntroComponents.h"
#include "ui/screens/menu/MenuComponents.h"
#include "ui/screens/pvp/PvpComponents.h"
#include "ui/screens/settings/SettingsComponents.h"
#include "ui/screens/shop/ShopComponents.h"
#include "ui/screens/summon/SummonComponents.h"
#include "ui/screens/troops/TroopsComponents.h"
#include "ui/screens/tutorial/TutorialComponents.h"

namespace Game::UI {

// A new area needs its header above and one call here; without the call, none of its components
// reach the registry through this pass.
void RegisterPresentationComponents(Engine::ComponentRegistry& registry) {
    Windows::UiRoot::Register(registry);
    // UiRoot has scene fields for Warfray and WarfrayHud, so the battle registers along with the
    // menus.
    Battle::RegisterBattleComponents(registry);
    Battle::Hud::RegisterHudComponents(registry);
    Windows::RegisterMenuComponents(registry);
    Windows::RegisterHomeComponents(registry);
    Windows::RegisterBaseComponents(registry);
    Windows::Pvp::RegisterPvpComponents(registry);
    Windows::Shop::RegisterShopComponents(registry);
    Windows::RegisterSummonComponents(registry);
    Windows::RegisterTutorialComponents(registry);
    Windows::RegisterIntroComponents(registry);
    Windows::Troops::RegisterTroopsComponents(registry);
    Windows::RegisterSettingsComponents(registry);
    Windows::Debug::RegisterDebugComponents(registry);
}

} // namespace Game::UI
