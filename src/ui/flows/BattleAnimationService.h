#pragma once
/// The UI flows that follow a battle, each queued as one flow of the animation queue with input
/// blocked throughout: leaving a finished battle for the menu with the rewards flying into the top
/// bar, then the level-finished pin move, the post-battle tutorials and popups; the unit-unlocked
/// popup; the fly-in that the first-arena bonus asks for when its popup closes; and the general's
/// ability.
///
/// However the close flow ends, it lets go of the screen: when a step fails, the top bar numbers
/// it froze are released, the player is brought back to the menu (RecoverToMenu) and input is
/// unblocked, and the failure is reported as the queue reports any.
///
/// It keeps no state between flows; its one subscription lasts as long as its scope. Main thread.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/runner/IBattleCommandListener.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/audio/AudioHandler.h"
#include "services/messages/BattleMessages.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/tutorial/TutorialService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/flows/FlowMessages.h"
#include "ui/flows/IBattleFlowScreens.h"
#include "ui/flows/IHudCurrencyDisplay.h"
#include "ui/flows/PopupQueueService.h"
#include "ui/framework/queue/AnimationQueueService.h"

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::Services {

class BattleAnimationService final : public Runtime::IInitializable {
public:
    /// Fly-in i of a group starts this many game seconds times i after the group.
    static constexpr float FlyInGapSeconds = 2;
    /// How long one fly-in runs before its top bar number is released, in game milliseconds.
    static constexpr std::int64_t FlyInMilliseconds = 1000;
    static constexpr std::string_view FlyInSound = "CoinSpawn";
    static constexpr std::string_view AbilityLogLine = "PlaySpecialAbility Anim";

    BattleAnimationService(Game::UI::Queue::AnimationQueueService& animationQueue,
                           Game::UI::Windows::UiRoot& uiRoot, IBattleFlowScreens& screens,
                           PopupQueueService& popupQueueService, TutorialService& tutorialService,
                           IHudCurrencyDisplay& currencyTweens, PlayerData::PlayerDataStore& playerDataStore,
                           Game::Battle::IBattleCommandListener& battleCommandListener,
                           Audio::AudioHandler& audioHandler, NotificationBubbleService& notificationBubbles,
                           Runtime::ISubscriber<AnimateHudCurrency>& animateHudCurrency,
                           Runtime::FrameLoop& loop);

    /// Flies in the currencies of every AnimateHudCurrency.
    void Initialize() override;

    /// Queues the way back to the menu: block input; close the curtain, end the battle, hide the
    /// battle scene and HUD, reopen over the menu; fly in every top bar number that the battle
    /// changed, 2 seconds apart; move the pin on after a campaign win and start the post-battle
    /// tutorial of the player's total level; the chapter-completed popup; after an arena battle
    /// the first-arena bonus; unblock. The changed numbers are frozen now, before the flow starts.
    void MakeCloseBattleFlow(Game::Battle::Hud::WarfrayClose close);
    /// Queues the unit-unlocked popup for a unit won in a battle; the popup asks for the close
    /// flow when the player goes on. Without the popup the close flow follows at once.
    void MakeUnitUnlockedFlow(UnlockedNewUnit unit);
    /// Queues the fly-in of the listed currencies, 2 seconds apart; freezes nothing.
    void MakeCurrencyChangedAction(const AnimateHudCurrency& message);
    void MakeSpecialAbilityActivatedFlow(const Game::Battle::SpecialAbilityActivated& message);

    /// Brings the player back to a usable menu after a battle flow failed half way, whatever it
    /// had done: the battle ends, the battle scene and HUD go, the menu comes back, the screen is
    /// uncovered and input unblocked. Each step is tried even when one before it fails.
    Runtime::Task<> RecoverToMenu();

private:
    Runtime::Task<> PlayReleasing(Game::UI::Queue::AnimationActionPtr flow,
                                  std::vector<Game::Currency::CurrencyType> frozen,
                                  std::shared_ptr<std::vector<bool>> flown);
    Runtime::Task<> BattleCloseAction();
    /// One fly-in; `released` is told when its number has been let go.
    Runtime::Task<> FlyIn(Game::Currency::CurrencyType type, std::function<void()> released);
    Runtime::Task<> ShowUnitUnlocked(UnlockedNewUnit unit);
    Runtime::Task<> HudCurrencyChangeAction(Game::Currency::CurrencyType type);
    Runtime::Task<> BattleOutcomeAction(Game::Battle::Hud::WarfrayClose close);
    void TryPostBattleTutorial(const Game::Battle::Hud::WarfrayClose& close);
    Game::UI::Queue::AnimationActionPtr FlyInGroup(std::vector<Game::Currency::CurrencyType> types,
                                                   std::shared_ptr<std::vector<bool>> flown);

    Game::UI::Queue::AnimationQueueService& _animationQueue;
    /// Raises and lowers the touch blocker.
    Game::UI::Windows::UiRoot& _uiRoot;
    IBattleFlowScreens& _screens;
    PopupQueueService& _popupQueueService;
    TutorialService& _tutorialService;
    IHudCurrencyDisplay& _currencyTweens;
    PlayerData::PlayerDataStore& _playerDataStore;
    Game::Battle::IBattleCommandListener& _battleCommandListener;
    Audio::AudioHandler& _audioHandler;
    NotificationBubbleService& _notificationBubbles;
    Runtime::ISubscriber<AnimateHudCurrency>& _animateHudCurrency;
    Runtime::FrameLoop& _loop;
    Runtime::Subscription _subscription;
};

} // namespace Game::Services
