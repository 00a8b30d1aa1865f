#include "ui/handlers/HomeHandler.h"

#include <exception>
#include <string>
#include <utility>

#include "runtime/Log.h"
#include "runtime/WhenAll.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/framework/queue/AnimationAction.h"
#include "ui/framework/queue/AnimationNode.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTexts.h"

namespace Game::UI::Handlers {

using Currency::CurrencyOperation;
using Currency::CurrencyOperationContext;
using Currency::PlayerCurrency;
using Queue::AnimationActionPtr;
using Queue::MakeActionList;
using Queue::ParallelAnimationAction;
using Queue::SequentialAnimationAction;
using Queue::UnCancellableAnimationAction;
using Services::DeckStatus;
using Shared::Entities::Game::LocationId;
namespace HomeTexts = Windows::HomeTexts;

namespace {

AnimationActionPtr Leaf(UnCancellableAnimationAction::Function action) {
    return std::make_shared<UnCancellableAnimationAction>(std::move(action));
}

/// The queue's root node for a launch: block, the launch's own steps side by side, unblock.
Queue::AnimationNodePtr LaunchNode(Windows::UiRoot& uiRoot, std::vector<AnimationActionPtr> parallel) {
    auto steps = MakeActionList({
        Leaf([&uiRoot] { return Common::CommonTasks::BlockInput(uiRoot, true); }),
        std::make_shared<ParallelAnimationAction>(MakeActionList(std::move(parallel))),
        Leaf([&uiRoot] { return Common::CommonTasks::BlockInput(uiRoot, false); }),
    });
    Queue::AnimationNodePtr node = Queue::AnimationNode::Make();
    node->Node = std::make_shared<SequentialAnimationAction>(std::move(steps));
    return node;
}

} // namespace

HomeHandler::HomeHandler(Runtime::ISubscriber<BattlePlay>& playBattleSubscriber,
                         IBattleStarter& warfrayTracker, Services::TutorialService& tutorialService,
                         Windows::UiRoot& uiRoot, Services::PlayerCurrencyService& playerCurrencyService,
                         Services::LevelDataService& levelDataService,
                         Services::PlayerData::PlayerDataStore& playerDataStore,
                         Queue::AnimationQueueService& animationQueueService,
                         Services::AlertService& alertService, Services::DeckService& deckService,
                         Services::IPopupCommandListener& popupCommandListener,
                         Services::ArenaService& arenaService, ILocalization& localization,
                         OutOfOffersHandler& outOfOffersHandler)
    : _playBattleSubscriber(playBattleSubscriber),
      _warfrayTracker(warfrayTracker),
      _tutorialService(tutorialService),
      _uiRoot(uiRoot),
      _playerCurrencyService(playerCurrencyService),
      _levelDataService(levelDataService),
      _playerDataStore(playerDataStore),
      _animationQueueService(animationQueueService),
      _alertService(alertService),
      _deckService(deckService),
      _popupCommandListener(popupCommandListener),
      _arenaService(arenaService),
      _localization(localization),
      _outOfOffersHandler(outOfOffersHandler) {}

HomeHandler::~HomeHandler() = default;

void HomeHandler::Initialize() {
    if (const auto& record = _playerDataStore.PlayerData(); record && !record->IntroCompleted)
        _introComing = true;
    // Through the queue: its first pass comes after the main scene's windows are set up.
    auto intro = Queue::AnimationNode::Make();
    intro->Node = Leaf([this] { return TryShowIntroStory(); });
    _animationQueueService.AddNodeToRoot(intro);
    _playBattle =
        _playBattleSubscriber.Subscribe([this](const BattlePlay& message) { OnPlayBattle(message); });
}

bool HomeHandler::IsIntroStoryDue() const { return _introComing || _uiRoot.IntroStory.IsOpen(); }

Runtime::Task<> HomeHandler::TryShowIntroStory() {
    const auto& record = _playerDataStore.PlayerData();
    if (!record || record->IntroCompleted) {
        _introComing = false;
        co_return;
    }
    Engine::Ref<Windows::IntroStory> story;
    try {
        story = co_await _uiRoot.IntroStory.GetAsync();
    } catch (...) {
        // What waits for the story must not wait for one that cannot come.
        _introComing = false;
        throw;
    }
    _introComing = false;
    if (!story) co_return;
    TrySetComponentActive(story, true);
    story->SetStory();
    // Shown means told: a player who leaves the story early does not get it again.
    if (const auto& live = _playerDataStore.PlayerData()) live->IntroCompleted = true;
    // A record that holds the agreement but was never told the story: the menu's tutorial began
    // as the scene loaded and lies under the story now. Begun again, its step waits for the story
    // to close before it lets only its own button answer.
    if (const std::string active = _tutorialService.ActiveTutorial(); !active.empty())
        _tutorialService.TryShowTutorial(active, false);
}

void HomeHandler::ShowAlert(std::string text) {
    Runtime::Forget(_alertService.ShowAlert(std::move(text), Services::AlertType::Red, true, AlertSeconds));
}

void HomeHandler::OnPlayBattle(const BattlePlay& message) {
    // A new player's story and privacy popup come a moment after the menu; a press that beats
    // them to the screen would start the battle under them, where they could not be answered.
    const auto& record = _playerDataStore.PlayerData();
    if (!record || !record->Stats || !record->Stats->PrivacyPolicyAccepted) return;
    const LocationId location{message.Chapter, message.Level};
    const std::int32_t cost = _levelDataService.GetEnergyCost(location);
    switch (_deckService.IsCurrentDeckEmpty()) {
    case DeckStatus::NoHero:
        ShowAlert(HomeTexts::Get(&_localization, HomeTexts::AlertNeedsHero));
        return;
    case DeckStatus::NoTroops:
        ShowAlert(HomeTexts::Get(&_localization, HomeTexts::AlertNeedsTroop));
        return;
    case DeckStatus::Playable:
        break;
    }
    const CurrencyOperation withdrawal{CurrencyOperationContext::StartBattle(location.Level),
                                       PlayerCurrency::Energy(cost)};
    // Short of energy, the out-of-energy offer takes over; nothing else changes.
    if (!_playerCurrencyService.TryWithdraw(withdrawal)) {
        Runtime::Forget(_outOfOffersHandler.OpenOutOfBulletsWindow());
        return;
    }
    Runtime::Log::Error("Launched world: " + std::to_string(location.Chapter) +
                        " level: " + std::to_string(location.Level));
    PrepareBattle(location, cost);
}

void HomeHandler::PrepareBattle(LocationId location, std::int32_t cost) {
    auto launch = [this, location, cost]() -> Runtime::Task<> {
        bool started = false;
        std::exception_ptr failure;
        try {
            started = co_await _warfrayTracker.PrepareBattle(location);
        } catch (...) {
            failure = std::current_exception();
        }
        if (started) co_return;
        // The battle never started: the player keeps the energy and gets the menu back.
        if (failure) Runtime::Log::Exception(failure, "The battle could not be prepared");
        _playerCurrencyService.TryDeposit(Currency::CurrencyType::Energy, cost,
                                          CurrencyOperationContext::StartBattle(location.Level));
        co_await ReturnToMenu();
    };
    _animationQueueService.AddNodeToRoot(
        LaunchNode(_uiRoot, {Leaf([this, cost] { return ReduceEnergyAnim(cost); }), Leaf(launch)}));
}

Runtime::Task<> HomeHandler::ReduceEnergyAnim(std::int32_t cost) {
    Engine::Ref<Windows::HomeWindow> home = co_await _uiRoot.Home.GetAsync();
    if (!home || !home->PlayButton) co_return;
    Engine::Ref<Windows::PlayButtonView> play = home->PlayButton;
    // Only a picture: a panel that fails is logged, and the launch (and the unblock after it) go on.
    auto panel = [cost](Engine::Ref<Windows::HudEnergyPanel> energy) -> Runtime::Task<> {
        try {
            if (energy) co_await energy->ReduceEnergyAnim(cost);
        } catch (...) {
            Runtime::Log::Exception(std::current_exception(), "The play button's energy animation failed");
        }
    };
    co_await Runtime::WhenAll(panel(play->EnergyRegular), panel(play->EnergyBoss));
}

Runtime::Task<> HomeHandler::ReturnToMenu() {
    Engine::Ref<Windows::SectionWindow> section = co_await _uiRoot.Section.GetAsync();
    Engine::Ref<Battle::Hud::WarfrayHud> hud = co_await _uiRoot.WarfrayHud.GetAsync();
    Engine::Ref<Battle::Warfray> warfray = co_await _uiRoot.Warfray.GetAsync();
    TrySetComponentActive(hud, false);
    TrySetComponentActive(warfray, false);
    if (section) co_await section->SetSectionState(true);
    // Either curtain may have closed before the failure.
    Engine::Ref<Transitions::BattleTransition> curtain = co_await _uiRoot.BattleTransition.GetAsync();
    Engine::Ref<Transitions::ArenaBattleTransition> arena = co_await _uiRoot.ArenaBattleTransition.GetAsync();
    if (curtain && curtain->Owner().ActiveSelf()) {
        co_await curtain->ResetOpen();
        TrySetComponentActive(curtain, false);
    }
    // The arena curtain closes anew from its first state each time it is shown.
    TrySetComponentActive(arena, false);
}

void HomeHandler::OnPlayArenaBattle() {
    if (!_arenaService.IsArenaUnlocked()) {
        ShowAlert(HomeTexts::Get(&_localization, HomeTexts::AlertArenaLocked,
                                 {std::to_string(Services::ArenaService::UnlocksAfterChapter),
                                  std::to_string(Services::ArenaService::UnlocksAfterChapterLevel)}));
        return;
    }
    if (_tutorialService.IsTutorialActive(TutorialArenaSuggestion))
        _tutorialService.ForceCompleteTutorial(TutorialArenaSuggestion);
    if (_tutorialService.TryShowTutorial(TutorialArena, false)) return;
    PlayArenaBattle();
}

void HomeHandler::PlayArenaBattle() {
    const Game::Config::FakePvpConfig* config = _arenaService.TryStartArenaBattle();
    if (!config) return;
    PrepareArenaBattle(config->Id, config->LocationId,
                       PvpAdditionalData{config->SingleProgress, config->SingleProgressId});
}

void HomeHandler::PrepareArenaBattle(std::int32_t opponentId,
                                     Game::Configs::Player::OpponentLocationId location,
                                     PvpAdditionalData data) {
    auto launch = [this, opponentId, location, data]() -> Runtime::Task<> {
        bool started = false;
        std::exception_ptr failure;
        try {
            started = co_await _warfrayTracker.PrepareBattle(opponentId, location, data);
        } catch (...) {
            failure = std::current_exception();
        }
        if (started) co_return;
        if (failure) Runtime::Log::Exception(failure, "The arena battle could not be prepared");
        co_await ReturnToMenu();
    };
    _animationQueueService.AddNodeToRoot(LaunchNode(_uiRoot, {Leaf(launch)}));
}

Runtime::Task<> HomeHandler::OpenMap() {
    Engine::Ref<Windows::MapWindow> map = co_await _uiRoot.Map.GetAsync();
    if (!map) co_return;
    map->SetUp(_playerDataStore.PlayerData()->Chapter);
    _popupCommandListener.OpenPopup(Engine::Ref<Engine::Component>(map.Get()));
}

Runtime::Task<> HomeHandler::DebugMoveAnim(LocationId location) {
    Engine::Ref<Windows::HomeWindow> home = co_await _uiRoot.Home.GetAsync();
    if (home) co_await home->MoveToNextLevelSequence(location);
}

} // namespace Game::UI::Handlers
