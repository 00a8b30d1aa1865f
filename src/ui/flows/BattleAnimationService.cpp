/*
 * Builds animations out of small coroutine steps and hands them to the animation queue as nodes,
 * so a flow's steps run when its node is played, not when it is requested. The close flow is a
 * sequence run inside PlayReleasing, which shares a list of flags with the fly-ins. A fly-in sets
 * its flag once its number is released, so after a failure the wrapper releases just the numbers
 * still frozen and then calls RecoverToMenu. AnimateHudCurrency messages go through the same
 * FlyInGroup without flags, and ShowUnitUnlocked can itself queue the close flow.
 */
#include "ui/flows/BattleAnimationService.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "runtime/Log.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/screens/UiRoot.h"

namespace Game::Services {

namespace {

using Game::Configs::Player::BattleOutcome;
using Game::Currency::CurrencyType;
using Game::UI::Common::CommonTasks;
using Game::UI::Queue::AnimationActionPtr;
using Game::UI::Queue::AnimationNode;
using Game::UI::Queue::MakeActionList;
using Game::UI::Queue::ParallelAnimationAction;
using Game::UI::Queue::SequentialAnimationAction;
using Game::UI::Queue::UnCancellableAnimationAction;

// Nothing runs here: the callable is stored and called when the action is played. The callers
// therefore capture their data by value, and the member coroutines they start take it by value
// too, so no step refers to a local of the method that queued it.
AnimationActionPtr Step(UnCancellableAnimationAction::Function action) {
    return std::make_shared<UnCancellableAnimationAction>(std::move(action));
}

/// Runs one step of the recovery; its failure is logged and the recovery goes on.
void TryStep(std::string_view what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        Runtime::Log::Exception(failure, what);
    }
}

} // namespace

BattleAnimationService::BattleAnimationService(
    Game::UI::Queue::AnimationQueueService& animationQueue, Game::UI::Windows::UiRoot& uiRoot,
    IBattleFlowScreens& screens, PopupQueueService& popupQueueService, TutorialService& tutorialService,
    IHudCurrencyDisplay& currencyTweens, PlayerData::PlayerDataStore& playerDataStore,
    Game::Battle::IBattleCommandListener& battleCommandListener, Audio::AudioHandler& audioHandler,
    NotificationBubbleService& notificationBubbles,
    Runtime::ISubscriber<AnimateHudCurrency>& animateHudCurrency, Runtime::FrameLoop& loop)
    : _animationQueue(animationQueue),
      _uiRoot(uiRoot),
      _screens(screens),
      _popupQueueService(popupQueueService),
      _tutorialService(tutorialService),
      _currencyTweens(currencyTweens),
      _playerDataStore(playerDataStore),
      _battleCommandListener(battleCommandListener),
      _audioHandler(audioHandler),
      _notificationBubbles(notificationBubbles),
      _animateHudCurrency(animateHudCurrency),
      _loop(loop) {}

void BattleAnimationService::Initialize() {
    // The handler holds a bare `this`, so the subscription is kept in a member and cannot outlast
    // the service.
    _subscription = _animateHudCurrency.Subscribe(
        [this](const AnimateHudCurrency& message) { MakeCurrencyChangedAction(message); });
}

void BattleAnimationService::MakeCloseBattleFlow(Game::Battle::Hud::WarfrayClose close) {
    // Frozen now, not when the flow starts: the menu must not count up to the rewards before they fly.
    std::vector<CurrencyType> changed;
    _currencyTweens.GetChangedHudCurrencies(changed);
    for (CurrencyType type : changed)
        _currencyTweens.FreezeDisplayValue(type, true);
    // One flag per entry of `changed`, under the same index. It is shared because the fly-in steps
    // write it and PlayReleasing reads it later. With three changed numbers and a failure after
    // the second fly-in it holds true, true, false, and only the third number is still to be
    // released.
    auto flown = std::make_shared<std::vector<bool>>(changed.size(), false);

    auto steps = MakeActionList();
    steps->push_back(Step([this] { return CommonTasks::BlockInput(_uiRoot, true); }));
    steps->push_back(Step([this] { return BattleCloseAction(); }));
    if (!changed.empty()) steps->push_back(FlyInGroup(changed, flown));
    steps->push_back(Step([this, close] { return BattleOutcomeAction(close); }));
    if (close.NextChapter)
        steps->push_back(Step([this] { return _popupQueueService.ShowChapterCompleted(); }));
    if (close.Type == Game::Battle::WarfrayType::Arena)
        steps->push_back(Step([this] { return _popupQueueService.TryShowPvpFirstBonus(); }));
    // Reached only when every earlier step succeeded; after a failure RecoverToMenu unblocks
    // instead.
    steps->push_back(Step([this] { return CommonTasks::BlockInput(_uiRoot, false); }));

    auto sequence = std::make_shared<SequentialAnimationAction>(steps);
    auto node = AnimationNode::Make(close);
    // The whole sequence is wrapped in a single step so that a failure in any part of it passes
    // through PlayReleasing before the queue sees it.
    node->Node = Step([this, sequence, changed, flown] { return PlayReleasing(sequence, changed, flown); });
    _animationQueue.AddNodeToRoot(node);
}

Runtime::Task<> BattleAnimationService::PlayReleasing(AnimationActionPtr flow,
                                                      std::vector<CurrencyType> frozen,
                                                      std::shared_ptr<std::vector<bool>> flown) {
    // C++ does not allow co_await inside a catch handler, so the exception is carried out of it
    // and the recovery runs below.
    std::exception_ptr failure;
    try {
        co_await flow->Action();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // Released before the recovery is awaited, so the numbers are let go even if the recovery
    // itself fails. Those already flown in are skipped.
    for (std::size_t i = 0; i < frozen.size(); ++i)
        if (!(*flown)[i]) _currencyTweens.FreezeDisplayValue(frozen[i], false);
    co_await RecoverToMenu();
    std::rethrow_exception(failure);
}

// Each currency gets its own delay-then-fly sequence, and all sequences start together. Three
// types wait 0, 2 and 4 seconds; as a fly-in takes 1 second, they do not overlap and the group
// ends after about 5 seconds.
AnimationActionPtr BattleAnimationService::FlyInGroup(std::vector<CurrencyType> types,
                                                      std::shared_ptr<std::vector<bool>> flown) {
    auto group = MakeActionList();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const float wait = FlyInGapSeconds * static_cast<float>(i);
        const CurrencyType type = types[i];
        auto sequence = MakeActionList();
        sequence->push_back(Step([this, wait] { return CommonTasks::Delay(_loop, wait); }));
        sequence->push_back(Step([this, type, flown, i]() -> Runtime::Task<> {
            // Without flags an empty function is passed, which FlyIn checks for before calling it.
            return FlyIn(type, flown ? std::function<void()>([flown, i] { (*flown)[i] = true; })
                                     : std::function<void()>());
        }));
        group->push_back(std::make_shared<SequentialAnimationAction>(sequence));
    }
    return std::make_shared<ParallelAnimationAction>(group);
}

Runtime::Task<> BattleAnimationService::FlyIn(CurrencyType type, std::function<void()> released) {
    // The flag is set only after the release; a fly-in that throws earlier leaves it false, and
    // PlayReleasing then releases the number.
    co_await HudCurrencyChangeAction(type);
    if (released) released();
}

Runtime::Task<> BattleAnimationService::BattleCloseAction() {
    // The curtain must be fully closed before the battle is torn down, or the player would see the
    // scene vanish.
    co_await _popupQueueService.CloseTransition();
    _battleCommandListener.ExitGame();
    _screens.HideWarfray();
    _screens.SetWarfrayHudActive(false);
    // The menu comes on while the curtain opens; the step ends when both are done.
    co_await Runtime::WhenAll(_screens.SetSectionState(true), _popupQueueService.OpenTransition());
}

Runtime::Task<> BattleAnimationService::HudCurrencyChangeAction(CurrencyType type) {
    _screens.SpawnParticles(type);
    _audioHandler.PlaySound(FlyInSound, 0);
    co_await _loop.DelayMilliseconds(FlyInMilliseconds, Runtime::TimeKind::Scaled);
    // Released last, so the number stays frozen while the particles are on their way.
    _currencyTweens.FreezeDisplayValue(type, false);
}

// A lost campaign battle may start a tutorial, a lost arena battle does nothing. A win that
// completes the chapter also stops here, because the close flow shows the chapter popup next.
// Other wins end with the tutorial check, and only campaign wins move the pin first.
Runtime::Task<> BattleAnimationService::BattleOutcomeAction(Game::Battle::Hud::WarfrayClose close) {
    if (close.Outcome == BattleOutcome::Lose) {
        if (close.Type == Game::Battle::WarfrayType::Regular) TryPostBattleTutorial(close);
        co_return;
    }
    if (close.Outcome != BattleOutcome::Win || close.NextChapter) co_return;
    if (close.Type == Game::Battle::WarfrayType::Regular)
        co_await _screens.MoveToNextLevelSequence(close.LocationId);
    TryPostBattleTutorial(close);
}

// Levels are matched exactly: a win at total level 4 asks for the AfkIncome tutorial, a win at 6
// asks for none. Losses have their own levels, 7 and 29. Without a loaded player nothing happens.
void BattleAnimationService::TryPostBattleTutorial(const Game::Battle::Hud::WarfrayClose& close) {
    const auto& player = _playerDataStore.PlayerData();
    if (!player) return;
    const std::int32_t totalLevel = player->TotalLevel;
    if (close.Outcome == BattleOutcome::Lose) {
        if (totalLevel == 7) _tutorialService.TryShowTutorial(Tutorials::UpgradeReminder, false);
        if (totalLevel == 29) _tutorialService.TryShowTutorial(Tutorials::ArenaSuggestion, false);
        return;
    }
    switch (totalLevel) {
    case 2:
        _tutorialService.ForceCompleteTutorial(Tutorials::FirstLevel);
        _tutorialService.TryShowTutorial(Tutorials::Summon, false);
        break;
    case 3:
        _tutorialService.TryShowTutorial(Tutorials::UpgradeTroops, false);
        break;
    case 4:
        _tutorialService.TryShowTutorial(Tutorials::AfkIncome, false);
        break;
    case 5:
        _tutorialService.TryShowTutorial(Tutorials::UpgradeNext2, false);
        break;
    case 21:
        _tutorialService.TryShowTutorial(Tutorials::FusionUpgrade, false);
        break;
    default:
        break;
    }
}

void BattleAnimationService::MakeUnitUnlockedFlow(UnlockedNewUnit unit) {
    auto node = AnimationNode::Make(unit);
    node->Node = Step([this, unit]() -> Runtime::Task<> { return ShowUnitUnlocked(unit); });
    _animationQueue.AddNodeToRoot(node);
}

Runtime::Task<> BattleAnimationService::ShowUnitUnlocked(UnlockedNewUnit unit) {
    if (!co_await _screens.OpenUnitUnlocked(unit)) {
        // The popup is what leads on from the outcome screen; without it the player goes on now.
        Runtime::Log::Warning("The unit-unlocked popup is missing; the battle closes without it");
        // The unit message carries the battle's result, so the close flow gets the same outcome,
        // location and type as the popup would have had. It is queued as a node of its own.
        MakeCloseBattleFlow({.Outcome = unit.Outcome,
                             .LocationId = unit.LocationId,
                             .NextChapter = unit.NextChapter,
                             .Type = unit.Type});
        co_return;
    }
    // The bubble is set before the footer is redrawn; the other way round, the redraw would miss
    // it.
    _notificationBubbles.SetNotificationBubble(Menu::SectionType::Troops, true);
    _screens.SetNotifications();
}

// Only the types are used, not the amounts; a type listed twice flies in twice. The flags are null
// because no PlayReleasing reads them here.
void BattleAnimationService::MakeCurrencyChangedAction(const AnimateHudCurrency& message) {
    std::vector<CurrencyType> types;
    types.reserve(message.Currencies.size());
    for (const Game::Currency::PlayerCurrency& currency : message.Currencies)
        types.push_back(currency.Type);
    auto node = AnimationNode::Make(message);
    node->Node =
        std::make_shared<SequentialAnimationAction>(MakeActionList({FlyInGroup(std::move(types), nullptr)}));
    _animationQueue.AddNodeToRoot(node);
}

void BattleAnimationService::MakeSpecialAbilityActivatedFlow(
    const Game::Battle::SpecialAbilityActivated& message) {
    auto node = AnimationNode::Make(message);
    node->Node = Step([]() -> Runtime::Task<> {
        Runtime::Log::Error(AbilityLogLine);
        co_return;
    });
    _animationQueue.AddNodeToRoot(node);
}

// The first three steps are plain calls and go through TryStep; the two awaited ones need their
// own try blocks, since TryStep takes a function that cannot be awaited.
Runtime::Task<> BattleAnimationService::RecoverToMenu() {
    TryStep("ending the battle", [this] { _battleCommandListener.ExitGame(); });
    TryStep("hiding the battle scene", [this] { _screens.HideWarfray(); });
    TryStep("hiding the battle HUD", [this] { _screens.SetWarfrayHudActive(false); });
    try {
        co_await _screens.SetSectionState(true);
    } catch (const std::exception& failure) {
        Runtime::Log::Exception(failure, "showing the menu");
    }
    try {
        // A flow can fail between closing and reopening the curtain, so the screen may still be
        // covered here.
        co_await _popupQueueService.UncoverScreen();
    } catch (const std::exception& failure) {
        Runtime::Log::Exception(failure, "uncovering the screen");
    }
    co_await CommonTasks::BlockInput(_uiRoot, false);
}

} // namespace Game::Services
