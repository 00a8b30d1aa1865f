/*
 * Walks the player through one tutorial at a time, held as a name and a step number.
 * TryShowTutorial sets both, and ProceedToNextStep moves on when a step's action ends, a game
 * event arrives or a caller asks. A new step first gets its event subscription, if it needs one,
 * in the single _stepSubscription slot, and then its view, prepared by a coroutine that is not
 * awaited here. After the last step the name is recorded as completed, the overlay is hidden, the
 * end is announced and a follow-up may start.
 */
#include "services/tutorial/TutorialService.h"

#include <algorithm>
#include <array>

namespace Game::Services {

using Game::Configs::Tutorial::TutorialConfig;
using Game::Configs::Tutorial::TutorialStep;
using Game::UI::Windows::TutorialType;
using Shared::Entities::PlayerData::UnitData;
using UnitType = Shared::Entities::Game::UnitType;
namespace Names = Tutorials;

namespace {
// Steps of these two types advance on a game event and are the only ones that get a subscription;
// the rest wait for their action or for an outside call to ProceedToNextStep.
bool WaitsForTheGame(const TutorialStep& step) {
    return step.Type == TutorialType::OtherInput || step.Type == TutorialType::WaitingForChange;
}

const TutorialStep* StepAt(const TutorialConfig& config, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= config.Steps.size()) return nullptr;
    return &config.Steps[static_cast<std::size_t>(index)];
}

bool IsAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}
} // namespace

TutorialService::TutorialService(ITutorialPresenter& presenter, GameConfigService& gameConfig,
                                 Game::Services::PlayerData::PlayerDataStore& store,
                                 PlayerCurrencyService& wallet, NotificationBubbleService& bubbles,
                                 Runtime::IPublisher<TutorialShown>& shownPublisher,
                                 Runtime::ISubscriber<Messages::MainSceneLoaded>& sceneLoaded,
                                 Runtime::ISubscriber<Messages::PrivacyPolicyAgree>& privacyAgree,
                                 Runtime::ISubscriber<Game::Battle::WarfrayStarted>& battleStarted,
                                 Runtime::ISubscriber<Game::Battle::UnitSpawnMessage>& unitSpawned,
                                 Runtime::ISubscriber<Game::Battle::FrameDataMessage>& frames,
                                 Runtime::IAsyncSubscriber<Messages::ToggleSection>& sectionToggled,
                                 Runtime::ISubscriber<Messages::BattlePlay>& battlePlay,
                                 Runtime::ISubscriber<Game::Battle::BaseLevelUpgraded>& baseUpgraded,
                                 Runtime::ISubscriber<Game::Battle::SpecialAbilityActivated>& abilityUsed,
                                 Runtime::FrameLoop& loop)
    : _presenter(presenter),
      _gameConfig(gameConfig),
      _store(store),
      _wallet(wallet),
      _bubbles(bubbles),
      _shownPublisher(shownPublisher),
      _sceneLoaded(sceneLoaded),
      _privacyAgree(privacyAgree),
      _battleStarted(battleStarted),
      _unitSpawned(unitSpawned),
      _frames(frames),
      _sectionToggled(sectionToggled),
      _battlePlay(battlePlay),
      _baseUpgraded(baseUpgraded),
      _abilityUsed(abilityUsed),
      _loop(loop) {}

// Meant to run once, as a second call would add a second pair of handlers. Agreeing to the policy
// tries Welcome directly; a loaded scene goes through the home screen list, which holds back until
// the policy has been accepted.
void TutorialService::Initialize() {
    _subscriptions.Add(_privacyAgree.Subscribe(
        [this](const Messages::PrivacyPolicyAgree&) { TryShowTutorial(Names::Welcome, false); }));
    _subscriptions.Add(
        _sceneLoaded.Subscribe([this](const Messages::MainSceneLoaded&) { TryShowHomeScreenTutorials(); }));
}

const TutorialConfig* TutorialService::FindConfig(std::string_view tutorial) const {
    if (tutorial.empty()) return nullptr;
    return _gameConfig.Database().Get<Game::Config::TutorialConfigTable>().TryFindByTutorial(
        std::string(tutorial));
}

bool TutorialService::IsCompletedByName(std::string_view tutorial) const {
    const auto& record = _store.PlayerData();
    if (!record || !record->TutorialData || !record->TutorialData->Completed) return false;
    return std::ranges::find(*record->TutorialData->Completed, tutorial) !=
           record->TutorialData->Completed->end();
}

// Appends without looking for the name: both callers have tested IsCompletedByName before, which
// keeps the list free of duplicates. Missing containers are created on the way, but not the player
// record itself.
void TutorialService::MarkCompleted(std::string_view tutorial) {
    const auto& record = _store.PlayerData();
    if (!record) return;
    if (!record->TutorialData) record->TutorialData.emplace();
    if (!record->TutorialData->Completed) record->TutorialData->Completed.emplace();
    record->TutorialData->Completed->emplace_back(tutorial);
}

bool TutorialService::CanShowTutorial(std::string_view tutorial) const {
    const auto& record = _store.PlayerData();
    if (!record) return false;
    const auto ownsTroop = [&](std::int32_t id) {
        return record->Units && std::ranges::any_of(*record->Units, [&](const UnitData& unit) {
                   return unit.Id == id && unit.Type == UnitType::Troop;
               });
    };
    // Level counts within a chapter: the beginners' tutorials belong to the first chapter's levels
    // only, or they would start again over a full deck at 3-2 and hold the game at every start.
    const auto atLevel = [&](std::int32_t level) { return record->Chapter == 1 && record->Level == level; };
    if (tutorial == Names::FirstLevel) return atLevel(1);
    if (tutorial == Names::Summon) return atLevel(2) && !ownsTroop(2);
    if (tutorial == Names::UseNewTroop) {
        if (!atLevel(2)) return false;
        // The conditional yields a copy of the decks, which the reference keeps alive. Just the
        // first deck counts, and a missing or empty one means troop 2 is not in use, so the
        // tutorial may show.
        const auto& decks = record->DeckData ? record->DeckData->Decks : std::nullopt;
        if (!decks || decks->empty() || !decks->front().Units) return true;
        return std::ranges::none_of(*decks->front().Units, [](const UnitData& slot) {
            return slot.Id == 2 && slot.Type == UnitType::Troop;
        });
    }
    if (tutorial == Names::UpgradeTroops) {
        if (!atLevel(3)) return false;
        if (record->Units) {
            const auto troop = std::ranges::find_if(*record->Units, [](const UnitData& unit) {
                return unit.Id == 1 && unit.Type == UnitType::Troop;
            });
            if (troop != record->Units->end() && troop->Upgrade != 1) return false;
        }
        const auto& upgrades = _gameConfig.Database().Get<Game::Config::UnitUpgradeConfigTable>();
        const auto* second = upgrades.TryFindByTypeAndIdAndUpgrade({UnitType::Troop, 1, 2});
        const auto* third = upgrades.TryFindByTypeAndIdAndUpgrade({UnitType::Troop, 1, 3});
        if (!second || !third) return false;
        // The coins have to cover both upgrades in a row: at costs of 50 and 100 the player needs
        // 150. Adding in 64 bits keeps two large costs from overflowing a 32-bit sum.
        return _wallet.CanWithdraw(PlayerCurrency::Coins(std::int64_t{second->Cost} + third->Cost));
    }
    if (tutorial == Names::UpgradeReminder) return _bubbles.AnyUpgradesAvailable();
    if (tutorial == Names::UpgradeNext) return record->TotalLevel == 4;
    return true;
}

bool TutorialService::TryShowTutorial(std::string_view name, bool debug) {
    const std::string tutorial(name);
    // The debug flag lifts only the CanShowTutorial conditions; a completed tutorial or one
    // without a config row is refused either way. All the checks come before the first change, so
    // a refused request leaves the running tutorial alone.
    if (!debug && !CanShowTutorial(tutorial)) return false;
    if (IsCompletedByName(tutorial)) return false;
    const TutorialConfig* config = FindConfig(tutorial);
    if (!config) return false;

    // A running tutorial is replaced, and a started one restarts at step 0.
    _stepSubscription.Release();
    _activeTutorial = tutorial;
    _activeStep = 0;
    // Subscribe before the view: an action step that finishes at once advances the tutorial,
    // and the subscription made afterwards would belong to the step it left.
    UpdateTutorialSubscriptions(*config, 0);
    StartStepView(*config);
    return true;
}

void TutorialService::TryShowHomeScreenTutorials() {
    const auto& record = _store.PlayerData();
    if (!record || !record->Stats || !record->Stats->PrivacyPolicyAccepted) return;
    // The order is the priority, because the first tutorial that starts ends the loop. One that is
    // completed, not due or without a config row is passed over.
    for (const std::string_view tutorial :
         {Names::Welcome, Names::Summon, Names::UseNewTroop, Names::UpgradeTroops})
        if (TryShowTutorial(tutorial, false)) return;
}

void TutorialService::ProceedToNextStep() { ProceedToNextStep(std::string(_activeTutorial)); }

void TutorialService::ProceedToNextStep(std::string_view name) {
    // A copy: the name may be a view of _activeTutorial, which a chained start replaces.
    const std::string tutorial(name);
    if (tutorial.empty() || tutorial != _activeTutorial || IsCompletedByName(tutorial)) return;
    const TutorialConfig* config = FindConfig(tutorial);
    if (!config) return;

    // Has to run before the increment, because it looks up the row of the step being left.
    RemoveTutorialSubscriptions(*config, _activeStep);
    ++_activeStep;
    // Kept locally because the calls below can change _activeStep: an action that ends at once
    // advances it, and a chained start sets it to 0.
    const std::int32_t step = _activeStep;
    if (static_cast<std::size_t>(step) < config->Steps.size()) {
        UpdateTutorialSubscriptions(*config, step);
        StartStepView(*config);
    } else {
        // The order matters: the end is recorded before it is announced, and both the hiding and
        // the announcement precede the follow-up, whose new view and step number they would
        // otherwise clear or report.
        MarkCompleted(tutorial);
        HideAndAnnounceEnd(tutorial);
        OnTutorialOver(tutorial);
    }
    TryTutorialExtra(tutorial, step);
}

void TutorialService::HideAndAnnounceEnd(const std::string& tutorial) {
    _presenter.Hide();
    _shownPublisher.Publish(TutorialShown{.Active = false, .Tutorial = tutorial, .Step = _activeStep});
}

// Ends the display without recording completion, so the same tutorial can be started again, from
// step 0. Before any tutorial has started the name is empty, FindConfig gives null and nothing
// happens.
void TutorialService::CancelTutorial() {
    if (IsCompletedByName(_activeTutorial) || !FindConfig(_activeTutorial)) return;
    _stepSubscription.Release();
    HideAndAnnounceEnd(_activeTutorial);
}

// Unlike the normal end, this does not call OnTutorialOver, so no follow-up starts.
void TutorialService::ForceCompleteTutorial(std::string_view name) {
    const std::string tutorial(name);
    if (tutorial.empty() || tutorial != _activeTutorial || IsCompletedByName(tutorial) ||
        !FindConfig(tutorial))
        return;
    _stepSubscription.Release();
    MarkCompleted(tutorial);
    HideAndAnnounceEnd(tutorial);
}

bool TutorialService::IsTutorialActive(std::string_view tutorial) const {
    return !_activeTutorial.empty() && tutorial == _activeTutorial;
}

// Also true while the tutorial's conditions do not hold: at level 2 of chapter 1, FirstLevel
// counts as completed even if it was never shown. IsTutorialShown asks the completed list alone.
bool TutorialService::IsTutorialCompleted(std::string_view tutorial) const {
    return !CanShowTutorial(tutorial) || IsCompletedByName(tutorial);
}

bool TutorialService::IsTutorialShown(std::string_view tutorial) const { return IsCompletedByName(tutorial); }

// The step numbers below are positions in the config's step list, so a step inserted or moved
// there must be matched here. The step's type has to agree as well: a numbered step that does not
// wait for the game gets no subscription.
void TutorialService::UpdateTutorialSubscriptions(const TutorialConfig& config, std::int32_t step) {
    const TutorialStep* row = StepAt(config, step);
    if (!row || !WaitsForTheGame(*row)) return;
    const std::string_view tutorial = _activeTutorial;

    const auto onSection = [this] {
        _stepSubscription =
            _sectionToggled.Subscribe([this](Messages::ToggleSection) { return OnSectionSwitched(); });
    };
    const auto onPlay = [this] {
        _stepSubscription = _battlePlay.Subscribe([this](const Messages::BattlePlay&) { OnPlayPressed(); });
    };

    if (tutorial == Names::Welcome) {
        onPlay();
    } else if (tutorial == Names::Summon) {
        if (step == 2 || step == 8) onSection();
        if (step == 9) onPlay();
    } else if (tutorial == Names::UseNewTroop) {
        if (step == 0 || step == 3) onSection();
        if (step == 4) onPlay();
    } else if (tutorial == Names::UpgradeTroops) {
        if (step == 0 || step == 6) onSection();
        if (step == 7) onPlay();
    } else if (IsAnyOf(tutorial, {Names::SummonNext, Names::UpgradeNext, Names::UpgradeNext2,
                                  Names::FusionUpgrade, Names::UpgradeReminder})) {
        if (step == 0) onSection();
    } else if (tutorial == Names::FirstLevel) {
        // The first battle in order: battle start (5), a left-side unit spawned (6), energy (7),
        // base upgrade (8), special charge (9), ability used (10). Steps 7 and 9 share the frame
        // handler, which tells them apart by _activeStep.
        switch (step) {
        case 5:
            _stepSubscription = _battleStarted.Subscribe(
                [this](const Game::Battle::WarfrayStarted&) { OnFirstLevelEvent(); });
            break;
        case 6:
            _stepSubscription = _unitSpawned.Subscribe([this](const Game::Battle::UnitSpawnMessage& spawn) {
                if (spawn) OnUnitSpawned(*spawn);
            });
            break;
        case 7:
        case 9:
            _stepSubscription = _frames.Subscribe([this](const Game::Battle::FrameDataMessage& frame) {
                if (frame) OnFrame(*frame);
            });
            break;
        case 8:
            _stepSubscription = _baseUpgraded.Subscribe(
                [this](const Game::Battle::BaseLevelUpgraded&) { OnFirstLevelEvent(); });
            break;
        case 10:
            _stepSubscription = _abilityUsed.Subscribe(
                [this](const Game::Battle::SpecialAbilityActivated&) { OnFirstLevelEvent(); });
            break;
        default:
            break;
        }
    }
}

void TutorialService::RemoveTutorialSubscriptions(const TutorialConfig& config, std::int32_t step) {
    const TutorialStep* row = StepAt(config, step);
    if (row && WaitsForTheGame(*row)) _stepSubscription.Release();
}

void TutorialService::StartStepView(const TutorialConfig& config) {
    const TutorialStep* step = StepAt(config, _activeStep);
    if (!step) return;
    // The step goes in by value, so the coroutine keeps its own copy across its waits. It is not
    // awaited: the caller goes on while the view may still be waiting for its windows.
    _views.Forget(UpdateTutorialStepView(*step));
}

Runtime::Task<> TutorialService::UpdateTutorialStepView(TutorialStep step) {
    if (!step.Action.Key.empty()) {
        _presenter.Hide();
        co_await _presenter.RunAction(step.Action.Key);
        ProceedToNextStep(std::string(_activeTutorial));
        co_return;
    }
    std::unique_ptr<IPreparedTutorialStep> prepared = co_await _presenter.PrepareStep(step);
    // The tutorial and step as they are now: the view may have waited for its windows.
    _shownPublisher.Publish(TutorialShown{.Active = step.Type != TutorialType::WaitingForChange,
                                          .Tutorial = _activeTutorial,
                                          .Step = _activeStep});
    if (prepared) prepared->Show();
}

// Follow-ups go through the usual conditions, so a chain may stop: AfkIncome leads to SummonNext,
// but SummonNext leads to UpgradeNext only at TotalLevel 4.
void TutorialService::OnTutorialOver(std::string_view tutorial) {
    if (tutorial == Names::Summon)
        TryShowTutorial(Names::UseNewTroop, false);
    else if (tutorial == Names::AfkIncome)
        TryShowTutorial(Names::SummonNext, false);
    else if (tutorial == Names::SummonNext)
        TryShowTutorial(Names::UpgradeNext, false);
}

void TutorialService::TryTutorialExtra(std::string_view tutorial, std::int32_t step) {
    // Runs after a step change of FirstLevel, so the arrow appears on entering step 8 and is taken
    // away on entering step 9.
    if (tutorial == Names::FirstLevel) _presenter.SetEnergyUpgradeArrow(step == 8);
}

void TutorialService::OnPlayPressed() {
    if (IsAnyOf(_activeTutorial, {Names::Welcome, Names::UseNewTroop, Names::UpgradeTroops, Names::Summon}))
        ProceedToNextStep(std::string(_activeTutorial));
}

void TutorialService::OnFirstLevelEvent() {
    if (_activeTutorial == Names::FirstLevel) ProceedToNextStep(std::string(_activeTutorial));
}

void TutorialService::OnUnitSpawned(const Game::Battle::UnitSpawnData& spawn) {
    if (spawn.Id.Team == Shared::Simulation::Entities::Team::Left) OnFirstLevelEvent();
}

void TutorialService::OnFrame(const Shared::Simulation::Simulation::FrameData& frame) {
    if (_activeTutorial != Names::FirstLevel) return;
    // Other frames change nothing: at step 9 a LeftSpecial of 14.9 keeps waiting and 15.0
    // advances. Advancing also changes _activeStep, so later frames do not count the same
    // threshold again.
    if ((_activeStep == 9 && frame.LeftSpecial >= 15.0) || (_activeStep == 7 && frame.LeftEnergy == 35))
        ProceedToNextStep(std::string(_activeTutorial));
}

Runtime::Task<> TutorialService::OnSectionSwitched() {
    // Returning after the first match matters: if SummonNext ends here, UpgradeNext may become
    // active, and a further pass would advance it on the same switch.
    for (const std::string_view tutorial :
         {Names::Summon, Names::SummonNext, Names::UseNewTroop, Names::UpgradeTroops, Names::FusionUpgrade,
          Names::UpgradeNext, Names::UpgradeNext2, Names::UpgradeReminder}) {
        if (_activeTutorial != tutorial) continue;
        ProceedToNextStep(tutorial);
        // The handler's task ends a frame after the step changed, so a publisher that awaits it
        // goes on only then.
        co_await _loop.NextFrame();
        co_return;
    }
}

} // namespace Game::Services
