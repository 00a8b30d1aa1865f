#pragma once
/// Runs the main scene's one battle in real time. It holds at most one battle from CreateGame to
/// ExitGame, ticks its simulation about every 0.1 seconds by the time that passed on the game clock
/// (ServerTime), takes the player's and the bot's commands with short alerts on refusal, pauses and
/// resumes, publishes every battle message, keeps the battle's energy statistics and enqueues the
/// battle's telemetry. Building the start command is BattleSetup's work; the runner hands it on.
///
/// A battle's life, as the battle flow drives it:
///   CreateGame(command)  the simulation exists, nothing is spawned
///   SetupGame()          both bases spawn and one tick of exactly 0.1 s is published
///   StartGame()          the generals spawn and the first tick is published at once, then WarfrayStarted
///   ...                  one tick about every 0.1 s; the frame that decides the battle is published,
///                        and its LocationBattleOutcome follows one wait later
///   ExitGame()
///
/// Main thread only. The tick loop is a cooperative task resumed in the frame loop's update phase;
/// commands and queries run between its passes.
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/BattleSetup.h"
#include "battle/runner/IBattleCommandListener.h"
#include "battle/simulation/Simulation.h"
#include "core/DateTime.h"
#include "online/clock/ServerTime.h"
#include "online/shared/ApplicationFlow.h"
#include "online/telemetry/Telemetry.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/alerts/AlertService.h"
#include "services/tutorial/TutorialService.h"

#include <memory>
#include <string_view>

namespace Game::Battle {

/// The eight brokers the runner publishes to, gathered so that the runner's constructor names its
/// collaborators rather than every message. Registered in the main scene's scope beside the brokers.
struct BattlePublishers {
    Runtime::IPublisher<UnitSpawnMessage>& UnitSpawned;
    Runtime::IPublisher<GamePaused>& Paused;
    Runtime::IPublisher<FrameDataMessage>& Frames;
    Runtime::IPublisher<BaseLevelUpgraded>& BaseUpgraded;
    Runtime::IPublisher<SpecialAbilityActivated>& AbilityActivated;
    Runtime::IPublisher<LocationBattleOutcome>& Outcome;
    Runtime::IPublisher<WarfrayStarted>& Started;
    Runtime::IPublisher<GiveUpGame>& GaveUp;

    BattlePublishers(Runtime::IPublisher<UnitSpawnMessage>& unitSpawned,
                     Runtime::IPublisher<GamePaused>& paused, Runtime::IPublisher<FrameDataMessage>& frames,
                     Runtime::IPublisher<BaseLevelUpgraded>& baseUpgraded,
                     Runtime::IPublisher<SpecialAbilityActivated>& abilityActivated,
                     Runtime::IPublisher<LocationBattleOutcome>& outcome,
                     Runtime::IPublisher<WarfrayStarted>& started, Runtime::IPublisher<GiveUpGame>& gaveUp)
        : UnitSpawned(unitSpawned),
          Paused(paused),
          Frames(frames),
          BaseUpgraded(baseUpgraded),
          AbilityActivated(abilityActivated),
          Outcome(outcome),
          Started(started),
          GaveUp(gaveUp) {}
};

/// One battle held by the runner. Shared between the runner and the battle's tick loop, so a loop
/// whose battle was exited or replaced still finds its entry when its wait ends in cancellation.
struct SimulationRunnerEntry {
    /// Seconds between two passes of the loop, and the span of the set-up tick.
    static constexpr double TimeBetweenFrames = 0.1;

    /// The simulation reads spawn cooldowns from `cooldownClock`.
    SimulationRunnerEntry(std::shared_ptr<const StartGameCommand> command,
                          Shared::Simulation::MonotonicClock cooldownClock);

    std::shared_ptr<const StartGameCommand> Command;
    Shared::Simulation::Simulation Simulation;
    /// Cancelled when the battle is exited or replaced; stops the loop at its next wait.
    Runtime::CancellationTokenSource Cancellation;
    Game::Battle::LevelStats LevelStats;
    /// The game-clock moment of the last tick.
    mox::core::DateTime PreviousTickTime;
    bool Paused = false;
    bool SetUp = false;
    bool Started = false;
    /// The player gave this battle up; its loop stops at its next pass and says so.
    bool GiveUpRequested = false;
};

class BattleSimulationRunner final : public IBattleCommandListener, public Runtime::IInitializable {
public:
    using UnitSpawnSetup = Shared::Simulation::Entities::UnitSpawnSetup;
    using ApplicationPauseSubscriber = Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>;
    using TutorialSubscriber = Runtime::ISubscriber<Game::Services::TutorialShown>;

    BattleSimulationRunner(BattlePublishers& publishers, ApplicationPauseSubscriber& applicationPause,
                           TutorialSubscriber& tutorialShown, BattleSetup& setup,
                           Game::Services::PlayerData::PlayerDataStore& playerData,
                           Game::Services::AlertService& alerts,
                           Game::Services::Telemetry::Telemetry& telemetry, ServerTime& serverTime,
                           Runtime::FrameLoop& loop);
    ~BattleSimulationRunner() override;
    BattleSimulationRunner(const BattleSimulationRunner&) = delete;
    BattleSimulationRunner& operator=(const BattleSimulationRunner&) = delete;

    /// Pauses the battle when the application goes to the background (coming back does not resume
    /// it) and while a tutorial step is shown.
    void Initialize() override;

    // Building the start command (see BattleSetup); null when a side cannot be built.
    [[nodiscard]] std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(Shared::Entities::Game::LocationId locationId);
    [[nodiscard]] std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(std::int32_t opponentId,
                           Game::Configs::Player::OpponentLocationId opponentLocationId);

    void SpawnUnit(SpawnUnitCommand command) override;
    void CreateGame(std::shared_ptr<const StartGameCommand> command) override;
    /// Needs a battle that has been set up; a second call does nothing.
    void StartGame() override;
    [[nodiscard]] bool IsGameStarted() const override { return _isGameStarted; }
    void Upgrade(Team team) override;
    bool ActivateAbility(Team team) override;
    [[nodiscard]] std::int32_t GetAllAliveUnitCount(Team team) const override;
    [[nodiscard]] double GetBaseHealthPercentage(Team team) const override;
    [[nodiscard]] bool IsAnyTroopInGeneralsRange(Team team, Team opponentTeam) const override;
    [[nodiscard]] bool IsPaused() const override;
    [[nodiscard]] mox::core::DateTime GetPreviousTickTime() const override;
    /// Arena battles never pause (Pvp). A resume publishes GamePaused before it restarts the tick
    /// time, so a subscriber can still measure the pause from GetPreviousTickTime.
    PauseType PauseGame(bool pause, PauseReason pauseReason) override;
    void ExitGame() override;
    /// Needs a battle; a second call does nothing.
    void SetupGame() override;

    /// The running battle's command; null without a battle.
    [[nodiscard]] std::shared_ptr<const StartGameCommand> GetStartData() const;
    /// Gives the current battle up: its loop stops at its next pass, also while paused, and
    /// publishes GiveUpGame instead of an outcome. The request dies with its battle.
    void GiveUp();
    /// The developer panel: spawns Left's troop command.Index into command.Team, free and ready.
    void DebugSpawnUnit(SpawnUnitCommand command);
    /// Lets a paused battle run for `seconds` of game time, then pauses it again.
    Runtime::Task<> UnPauseGameFor(float seconds, PauseReason reason);

private:
    using FrameResultType = Shared::Simulation::Entities::FrameResult::Type;

    Runtime::Task<> Run(std::shared_ptr<SimulationRunnerEntry> entry);
    FrameResultType TickOnce(SimulationRunnerEntry& entry);
    void SpawnGeneral(SimulationRunnerEntry& entry, Team team);
    void PublishOutcome(SimulationRunnerEntry& entry, FrameResultType result);
    void PublishSpawn(UnitSpawnData spawn);
    void ShowAlert(std::string_view text, Game::Services::AlertType type);
    [[nodiscard]] const Shared::Simulation::Commands::GamePlayerSetup*
    SideOf(const SimulationRunnerEntry& entry, Team team) const;
    [[nodiscard]] Shared::Entities::Game::LocationId PlayerLocation() const;

    BattlePublishers& _publish;
    ApplicationPauseSubscriber& _applicationPause;
    TutorialSubscriber& _tutorialShown;
    BattleSetup& _setup;
    Game::Services::PlayerData::PlayerDataStore& _playerData;
    Game::Services::AlertService& _alerts;
    Game::Services::Telemetry::Telemetry& _telemetry;
    ServerTime& _serverTime;
    Runtime::FrameLoop& _loop;

    std::shared_ptr<SimulationRunnerEntry> _entry;
    bool _isGameStarted = false;
    Runtime::DisposableBag _subscriptions;
    // Declared last: destroyed first, so no loop outlives the runner it reads.
    Runtime::TaskGroup _loops;
};

} // namespace Game::Battle
