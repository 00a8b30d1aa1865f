/*
 * Binds the battle flows and the seams they depend on into one container scope, by interface, by
 * concrete type or both, depending on how they are asked for.
 */
#include "ui/flows/BattleFlowRegistration.h"

#include "battle/presentation/flow/WarfrayTracker.h"
#include "ui/flows/BattleAnimationService.h"
#include "ui/flows/FlowMessages.h"
#include "ui/flows/PopupQueueService.h"
#include "ui/flows/UiRootBattleFlowScreens.h"

namespace Game::Services {

void RegisterBattleFlows(Runtime::ContainerBuilder& builder) {
    builder.RegisterMessageBroker<AnimateHudCurrency>();
    builder.Register<CurrencyTweensDisplay>().As<IHudCurrencyDisplay>();
    builder.Register<UiRootBattleFlowScreens>().As<IBattleFlowScreens>();
    builder.Register<Game::Battle::RunnerStartCommands>().As<Game::Battle::IBattleStartCommands>();
    // Registered both ways because BattleAnimationService takes the concrete class, while other
    // code can ask for the listener interface.
    builder.Register<PopupQueueService>().As<IPopupCommandListener>().AsSelf();
    builder.Register<BattleAnimationService>().AsSelf();
    builder.Register<Game::Battle::WarfrayTrackerMessages>();
    builder.Register<Game::Battle::WarfrayRewardServices>();
    builder.Register<Game::Battle::WarfrayTracker>().AsSelf();
}

} // namespace Game::Services
