#pragma once
/// Puts the battle flows into the main scene's scope: the popup presenter (also as the scene's
/// IPopupCommandListener), the post-battle flow, the battle flow, the broker of AnimateHudCurrency
/// and the seams they see the screens and the runner through. The scope must hold besides the
/// window registry (UiRoot), the runner, the unit visual cache (WarfrayAddressableHolder), the top
/// bar's CurrencyTweens, the animation queue and the services they name.
#include "runtime/Container.h"

namespace Game::Services {

void RegisterBattleFlows(Runtime::ContainerBuilder& builder);

} // namespace Game::Services
