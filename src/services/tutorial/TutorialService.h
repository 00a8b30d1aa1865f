#pragma once
/// The tutorial director. A tutorial is a configuration row naming a list of steps; the director
/// decides whether one may start, keeps exactly one tutorial active with a current step, advances
/// the step when the player or the game does what it waits for, records finished tutorials in
/// PlayerData::TutorialData and chains some tutorials into the next. What a step shows is the
/// presenter's business; every shown step is announced with TutorialShown so that a running
/// battle pauses for it (or keeps running, for a step that waits for the player to act).
///
/// The active tutorial and its step are not reset when a tutorial ends: they keep naming the last
/// tutorial started until the next start, so IsTutorialActive stays true for it. Only the list of
/// completed names is saved. A singleton of the main scene's scope; main thread only.
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "services/config/GameConfigService.h"
#include "services/messages/BattleMessages.h"
#include "services/messages/MenuMessages.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/tutorial/TutorialPresenter.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Services {

/// A step was shown (Active: pause a running battle) or a tutorial let go of the screen (Active
/// false: resume). Aliased as TutorialService::TutorialShown.
struct TutorialShown {
    bool Active = false;
    std::string Tutorial;
    std::int32_t Step = 0;
};

/// The tutorials' names, which are also the keys of their configuration rows.
namespace Tutorials {
inline constexpr std::string_view Welcome = "tutorial_welcome";
inline constexpr std::string_view FirstLevel = "tutorial_first_level";
inline constexpr std::string_view Summon = "tutorial_summon";
inline constexpr std::string_view UseNewTroop = "tutorial_use_new_troop";
inline constexpr std::string_view UpgradeTroops = "tutorial_upgrade_troops";
inline constexpr std::string_view AfkIncome = "tutorial_afk_income";
inline constexpr std::string_view AchievementRoad = "tutorial_achievement_road";
inline constexpr std::string_view Arena = "tutorial_arena";
inline constexpr std::string_view ArenaSuggestion = "tutorial_arena_suggestion";
inline constexpr std::string_view UpgradeReminder = "tutorial_upgrade_reminder";
inline constexpr std::string_view FusionUpgrade = "tutorial_fusion_upgrade";
inline constexpr std::string_view SummonNext = "tutorial_summon_next";
inline constexpr std::string_view UpgradeNext = "tutorial_upgrade_next";
inline constexpr std::string_view UpgradeNext2 = "tutorial_upgrade_next2";
} // namespace Tutorials

class TutorialService final : public Runtime::IInitializable {
public:
    TutorialService(ITutorialPresenter& presenter, GameConfigService& gameConfig,
                    Game::Services::PlayerData::PlayerDataStore& store, PlayerCurrencyService& wallet,
                    NotificationBubbleService& bubbles, Runtime::IPublisher<TutorialShown>& shownPublisher,
                    Runtime::ISubscriber<Messages::MainSceneLoaded>& sceneLoaded,
                    Runtime::ISubscriber<Messages::PrivacyPolicyAgree>& privacyAgree,
                    Runtime::ISubscriber<Game::Battle::WarfrayStarted>& battleStarted,
                    Runtime::ISubscriber<Game::Battle::UnitSpawnMessage>& unitSpawned,
                    Runtime::ISubscriber<Game::Battle::FrameDataMessage>& frames,
                    Runtime::IAsyncSubscriber<Messages::ToggleSection>& sectionToggled,
                    Runtime::ISubscriber<Messages::BattlePlay>& battlePlay,
                    Runtime::ISubscriber<Game::Battle::BaseLevelUpgraded>& baseUpgraded,
                    Runtime::ISubscriber<Game::Battle::SpecialAbilityActivated>& abilityUsed,
                    Runtime::FrameLoop& loop);

    /// Starts "tutorial_welcome" on the privacy agreement and the main-menu chain on each load
    /// of the main scene.
    void Initialize() override;

    /// Starts a tutorial at step 0, replacing (or restarting) the active one. Refused when its start
    /// rule rejects it (unless `debug`), when it was completed, or when it has no row.
    bool TryShowTutorial(std::string_view tutorial, bool debug = false);
    /// With the privacy policy agreed: the first of welcome, summon, use-new-troop and
    /// upgrade-troops that may start.
    void TryShowHomeScreenTutorials();
    /// Advances the named tutorial when it is the active one and not completed; ignored otherwise.
    void ProceedToNextStep(std::string_view tutorial);
    void ProceedToNextStep();
    /// Stops the active tutorial without recording it; it can start again from step 0.
    void CancelTutorial();
    /// Ends the named tutorial when it is the active one and records it, without chaining.
    void ForceCompleteTutorial(std::string_view tutorial);

    /// True for the most recently started tutorial, also after it ended.
    [[nodiscard]] bool IsTutorialActive(std::string_view tutorial) const;
    /// True when its start rule rejects it or it was completed.
    [[nodiscard]] bool IsTutorialCompleted(std::string_view tutorial) const;
    [[nodiscard]] bool IsTutorialShown(std::string_view tutorial) const;
    [[nodiscard]] std::int32_t GetTutorialActiveStep() const { return _activeStep; }
    [[nodiscard]] const std::string& ActiveTutorial() const { return _activeTutorial; }

private:
    const Game::Configs::Tutorial::TutorialConfig* FindConfig(std::string_view tutorial) const;
    [[nodiscard]] bool CanShowTutorial(std::string_view tutorial) const;
    [[nodiscard]] bool IsCompletedByName(std::string_view tutorial) const;
    void MarkCompleted(std::string_view tutorial);
    void UpdateTutorialSubscriptions(const Game::Configs::Tutorial::TutorialConfig& config,
                                     std::int32_t step);
    void RemoveTutorialSubscriptions(const Game::Configs::Tutorial::TutorialConfig& config,
                                     std::int32_t step);
    void StartStepView(const Game::Configs::Tutorial::TutorialConfig& config);
    Runtime::Task<> UpdateTutorialStepView(Game::Configs::Tutorial::TutorialStep step);
    void OnTutorialOver(std::string_view tutorial);
    void TryTutorialExtra(std::string_view tutorial, std::int32_t step);
    void HideAndAnnounceEnd(const std::string& tutorial);

    void OnPlayPressed();
    void OnFirstLevelEvent();
    void OnUnitSpawned(const Game::Battle::UnitSpawnData& spawn);
    void OnFrame(const Shared::Simulation::Simulation::FrameData& frame);
    Runtime::Task<> OnSectionSwitched();

    ITutorialPresenter& _presenter;
    GameConfigService& _gameConfig;
    Game::Services::PlayerData::PlayerDataStore& _store;
    PlayerCurrencyService& _wallet;
    NotificationBubbleService& _bubbles;
    Runtime::IPublisher<TutorialShown>& _shownPublisher;
    Runtime::ISubscriber<Messages::MainSceneLoaded>& _sceneLoaded;
    Runtime::ISubscriber<Messages::PrivacyPolicyAgree>& _privacyAgree;
    Runtime::ISubscriber<Game::Battle::WarfrayStarted>& _battleStarted;
    Runtime::ISubscriber<Game::Battle::UnitSpawnMessage>& _unitSpawned;
    Runtime::ISubscriber<Game::Battle::FrameDataMessage>& _frames;
    Runtime::IAsyncSubscriber<Messages::ToggleSection>& _sectionToggled;
    Runtime::ISubscriber<Messages::BattlePlay>& _battlePlay;
    Runtime::ISubscriber<Game::Battle::BaseLevelUpgraded>& _baseUpgraded;
    Runtime::ISubscriber<Game::Battle::SpecialAbilityActivated>& _abilityUsed;
    Runtime::FrameLoop& _loop;

    std::string _activeTutorial;
    std::int32_t _activeStep = 0;
    /// The current step's subscription; released when the step ends.
    Runtime::Subscription _stepSubscription;
    /// The privacy and scene-load subscriptions, for the life of the scope.
    Runtime::DisposableBag _subscriptions;
    /// Step views in flight; they must not outlive the director.
    Runtime::TaskGroup _views;
};

} // namespace Game::Services
