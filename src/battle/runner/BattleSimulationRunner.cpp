/*
 * Runs one battle at a time through its life: CreateGame builds an entry, SetupGame spawns the
 * bases and ticks once, StartGame launches the tick loop Run, and ExitGame or a replacement
 * cancels it. SetupGame and StartGame do nothing when called too early or twice. The entry holds
 * the battle's own state, and Run owns a share of it, so a cancelled loop can finish its wait
 * after _entry has moved on. Commands act on the simulation at once and publish what happened.
 * Subscribers run inside the publish and may exit the battle, so methods take their own pointer to
 * the entry first.
 */
#include "battle/runner/BattleSimulationRunner.h"

#include "core/Fields.h"
#include "runtime/Log.h"

#include <string>
#include <vector>

namespace Game::Battle {

using mox::core::DateTime;
using mox::core::TimeSpan;
using Runtime::Log;
using Shared::Simulation::Entities::FrameResult;
using Shared::Simulation::Entities::SpawnResult;
using Shared::Simulation::Entities::Team;
using Shared::Simulation::Entities::UnitId;
using TelemetryKey = Game::Services::Telemetry::TelemetryKey;
using Game::Configs::Player::BattleOutcome;
using Game::Services::AlertType;

namespace {

const TimeSpan FramePeriod = TimeSpan::FromSeconds(SimulationRunnerEntry::TimeBetweenFrames);

/// `moment` - `span`, held at the calendar's first moment: before the server's first answer the
/// game clock stands there.
DateTime Earlier(DateTime moment, TimeSpan span) {
    return moment.Ticks() > span.Ticks() ? moment - span : DateTime::MinValue();
}

Shared::Simulation::Simulation::PlayerGameData
GameDataOf(const Shared::Simulation::Commands::GamePlayerSetup& side, bool withStartNumbers) {
    Shared::Simulation::Simulation::PlayerGameData data{
        .Base = side.MainBuilding.Data, .General = side.General.Data, .Upgrades = side.Upgrades};
    data.Units.reserve(side.Units.size());
    // Same order as side.Units: SpawnUnit passes one index both to the simulation and to the
    // side's list, so filtering or sorting here would make the two name different troops.
    for (const auto& unit : side.Units)
        data.Units.push_back(unit.Data);
    if (withStartNumbers) {
        data.InitialEnergy = side.InitialEnergy;
        data.InitialBaseLevel = side.InitialBaseLevel;
        data.MaxBaseLevel = side.MaxBaseLevel;
    }
    return data;
}

Shared::Simulation::Simulation::GameData GameDataOf(const StartGameCommand& command) {
    static const Shared::Simulation::Commands::GamePlayerSetup noSide;
    // The opponent starts with nothing and can never buy a base level: its pace is the bot's.
    return {.Map = command.MapSettings,
            .Left = GameDataOf(command.Left ? *command.Left : noSide, true),
            .Right = GameDataOf(command.Right ? *command.Right : noSide, false)};
}

/// The element at `index`, or null for a negative or too large index.
template <class T>
const T* GetByIndex(const std::vector<T>& list, std::int32_t index) {
    // With three elements, 0 to 2 give a pointer and -1 or 3 give null. The pointer is into the
    // list itself, so it lasts only while the list is alive and unchanged; callers keep the entry,
    // and with it the command, for that time.
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

std::string TypeName(Shared::Entities::Game::UnitType type) {
    return std::string(mox::core::EnumName(type).value_or(""));
}

} // namespace

// Simulation is built from the member Command, since the parameter has been moved from by then.
// That needs Command to be declared before Simulation, as members are initialised in the order of
// declaration.
SimulationRunnerEntry::SimulationRunnerEntry(std::shared_ptr<const StartGameCommand> command,
                                             Shared::Simulation::MonotonicClock cooldownClock)
    : Command(std::move(command)), Simulation(GameDataOf(*Command), std::move(cooldownClock)) {}

BattleSimulationRunner::BattleSimulationRunner(BattlePublishers& publishers,
                                               ApplicationPauseSubscriber& applicationPause,
                                               TutorialSubscriber& tutorialShown, BattleSetup& setup,
                                               Game::Services::PlayerData::PlayerDataStore& playerData,
                                               Game::Services::AlertService& alerts,
                                               Game::Services::Telemetry::Telemetry& telemetry,
                                               ServerTime& serverTime, Runtime::FrameLoop& loop)
    : _publish(publishers),
      _applicationPause(applicationPause),
      _tutorialShown(tutorialShown),
      _setup(setup),
      _playerData(playerData),
      _alerts(alerts),
      _telemetry(telemetry),
      _serverTime(serverTime),
      _loop(loop) {}

BattleSimulationRunner::~BattleSimulationRunner() {
    if (_entry) _entry->Cancellation.Cancel();
}

void BattleSimulationRunner::Initialize() {
    _subscriptions.Add(_applicationPause.Subscribe([this](const auto& pause) {
        // Only a pause is acted on: when the application comes back, the battle stays paused until
        // something else resumes it.
        if (pause.State) PauseGame(true, PauseReason::ApplicationFocus);
    }));
    _subscriptions.Add(_tutorialShown.Subscribe([this](const auto& shown) {
        if (_entry) PauseGame(shown.Active, PauseReason::Tutorial);
    }));
}

std::shared_ptr<StartGameCommand>
BattleSimulationRunner::GetBotStartGameCommand(Shared::Entities::Game::LocationId locationId) {
    return _setup.GetBotStartGameCommand(locationId);
}

std::shared_ptr<StartGameCommand>
BattleSimulationRunner::GetBotStartGameCommand(std::int32_t opponentId,
                                               Game::Configs::Player::OpponentLocationId opponentLocationId) {
    return _setup.GetBotStartGameCommand(opponentId, opponentLocationId);
}

// ---- The battle's life ----

void BattleSimulationRunner::CreateGame(std::shared_ptr<const StartGameCommand> command) {
    // Checked before the old battle is cancelled, so a refused command leaves a running battle
    // alone. Later code dereferences both sides without asking again.
    if (!command || !command->Left || !command->Right) {
        Log::Error("A battle needs both sides");
        return;
    }
    // A battle that is replaced stops here: its loop must not tick on, nor publish its outcome or
    // its give-up into the new battle.
    if (_entry) _entry->Cancellation.Cancel();
    // Spawn cooldowns run on the frame loop's real time: it only moves forward, goes on through a
    // pause and ignores the device's clock, which the player may set anywhere.
    _entry = std::make_shared<SimulationRunnerEntry>(
        std::move(command), [&loop = _loop] { return Shared::Simulation::SecondsToTicks(loop.RealTime()); });
}

void BattleSimulationRunner::SetupGame() {
    if (!_entry || _entry->SetUp) return;
    // Held here: a subscriber may exit the battle while it hears of it.
    const std::shared_ptr<SimulationRunnerEntry> held = _entry;
    SimulationRunnerEntry& entry = *held;
    entry.SetUp = true;
    const auto bases = entry.Simulation.SpawnBases();
    const StartGameCommand& command = *entry.Command;
    // Both bases are announced before the first frame goes out, so a frame listener has heard of
    // them by then.
    PublishSpawn({bases.Left, command.Left->UnitVisualSetup, command.Left->MainBuilding});
    PublishSpawn({bases.Right, command.Right->UnitVisualSetup, command.Right->MainBuilding});
    _publish.Frames.Publish(entry.Simulation.Tick(FramePeriod.ToDuration()));
}

void BattleSimulationRunner::StartGame() {
    if (!_entry || !_entry->SetUp || _entry->Started) return;
    const std::shared_ptr<SimulationRunnerEntry> entry = _entry;
    // Set before Run because its first tick already publishes a frame, and PauseGame refuses
    // battles that have not started.
    entry->Started = true;
    // Runs up to its first wait: the generals stand and the first tick is out before the start is told.
    _loops.Forget(Run(entry));
    _isGameStarted = true;
    _publish.Started.Publish({entry->Command});
}

void BattleSimulationRunner::ExitGame() {
    // Cancel before letting go: Run keeps its own share of the entry, and this flag is what tells
    // it to stop. It then publishes neither an outcome nor a give-up.
    if (_entry) _entry->Cancellation.Cancel();
    _entry.reset();
    _isGameStarted = false;
}

Runtime::Task<> BattleSimulationRunner::Run(std::shared_ptr<SimulationRunnerEntry> entry) {
    const Runtime::CancellationToken token = entry->Cancellation.Token();
    // Set one period back so the first tick advances the battle by a frame instead of by zero.
    entry->PreviousTickTime = Earlier(_serverTime.Now(), FramePeriod);
    SpawnGeneral(*entry, Team::Left);
    SpawnGeneral(*entry, Team::Right);

    // Kept across passes: a paused pass does not tick and so sees None from the last tick, because
    // any other result has ended the loop by then.
    FrameResultType result = FrameResultType::None;
    while (true) {
        if (!entry->Paused) result = TickOnce(*entry);
        // Paused passes wait here too, so the loop keeps noticing cancellation and give-up during
        // a pause.
        co_await _loop.Delay(SimulationRunnerEntry::TimeBetweenFrames, Runtime::TimeKind::Scaled,
                             Runtime::Phase::Update, token);
        if (token.IsCancellationRequested()) co_return;
        // Looked at before the give-up: if the player gives up during the wait after the deciding
        // tick, the outcome is published and the request is dropped.
        if (result != FrameResultType::None) {
            PublishOutcome(*entry, result);
            co_return;
        }
        if (entry->GiveUpRequested) {
            entry->GiveUpRequested = false;
            _publish.GaveUp.Publish({entry->Command});
            co_return;
        }
    }
}

BattleSimulationRunner::FrameResultType BattleSimulationRunner::TickOnce(SimulationRunnerEntry& entry) {
    // The game clock is refreshed once per frame, so this span is the time since the last tick. A
    // device clock set back makes it negative: such a tick advances nothing.
    const DateTime now = _serverTime.Now();
    // A last tick at 10.00 s and a clock at 10.05 s give 0.05 s. If the clock then reads 9.00 s
    // the span is held at zero, and PreviousTickTime still takes the 9.00, so the next tick is
    // measured from the new time.
    TimeSpan span = now - entry.PreviousTickTime;
    if (span < TimeSpan::Zero()) span = TimeSpan::Zero();
    auto frame = entry.Simulation.Tick(span.ToDuration());
    // The statistics and the tick time are stored before the frame is published: subscribers run
    // at once and may ask for the previous tick time, or resume the battle, which rewrites it.
    entry.LevelStats.GameplaySeconds += span.TotalSeconds();
    entry.PreviousTickTime = now;
    const FrameResultType result = frame->FrameResult.EventType;
    _publish.Frames.Publish(frame);
    return result;
}

void BattleSimulationRunner::SpawnGeneral(SimulationRunnerEntry& entry, Team team) {
    const auto* side = SideOf(entry, team);
    if (const auto id = entry.Simulation.SpawnGeneral(team))
        PublishSpawn({*id, side->UnitVisualSetup, side->General});
}

void BattleSimulationRunner::PublishOutcome(SimulationRunnerEntry& entry, FrameResultType result) {
    const StartGameCommand& command = *entry.Command;
    entry.LevelStats.Difficulty = command.LevelDifficulty;
    // Anything but LeftWin counts as a loss, so this must not be called with None, which would
    // report a battle still going on as lost.
    const bool won = result == FrameResultType::LeftWin;
    _publish.Outcome.Publish({.LocationId = command.LocationId,
                              .Outcome = won ? BattleOutcome::Win : BattleOutcome::Lose,
                              .Team = won ? Team::Left : Team::Right,
                              .LevelStats = entry.LevelStats,
                              .Type = command.GameType,
                              .PvpAdditionalData = command.PvpAdditionalData});
}

void BattleSimulationRunner::PublishSpawn(UnitSpawnData spawn) {
    _publish.UnitSpawned.Publish(std::make_shared<const UnitSpawnData>(std::move(spawn)));
}

void BattleSimulationRunner::GiveUp() {
    // Only leaves a request. Run picks it up after its current wait, outside any frame publish,
    // and announces it there, so the caller must not expect the battle to have stopped on return.
    if (_entry) _entry->GiveUpRequested = true;
}

std::shared_ptr<const StartGameCommand> BattleSimulationRunner::GetStartData() const {
    return _entry ? _entry->Command : nullptr;
}

// ---- Pausing ----

bool BattleSimulationRunner::IsPaused() const { return !_entry || _entry->Paused; }

DateTime BattleSimulationRunner::GetPreviousTickTime() const {
    return _entry ? _entry->PreviousTickTime : _serverTime.Now();
}

PauseType BattleSimulationRunner::PauseGame(bool pause, PauseReason pauseReason) {
    if (!_entry || !_entry->Started) return PauseType::None;
    if (_entry->Command->GameType == WarfrayType::Arena) return PauseType::Pvp;
    if (_entry->Paused == pause) return PauseType::None;
    const std::shared_ptr<SimulationRunnerEntry> entry = _entry;
    entry->Paused = pause;
    // Publish before resetting the tick time: the bot measures the pause from the old value.
    _publish.Paused.Publish({pause, pauseReason});
    // Time spent paused must not be played: after a 30 second pause, the next tick would otherwise
    // move the battle on by those 30 seconds at once. Starting one period back gives it an
    // ordinary frame's step.
    if (!pause) entry->PreviousTickTime = Earlier(_serverTime.Now(), FramePeriod);
    return PauseType::Normal;
}

// Resumes, waits and pauses again. The closing pause goes through PauseGame like any other, so it
// changes nothing when the battle is already paused or belongs to the arena. The time is cut to
// whole milliseconds: 1.5 seconds wait 1500.
Runtime::Task<> BattleSimulationRunner::UnPauseGameFor(float seconds, PauseReason reason) {
    PauseGame(false, reason);
    co_await _loop.DelayMilliseconds(static_cast<std::int64_t>(seconds * 1000));
    PauseGame(true, reason);
}

// ---- Commands ----

void BattleSimulationRunner::SpawnUnit(SpawnUnitCommand command) {
    if (!_isGameStarted || !_entry) return;
    const std::shared_ptr<SimulationRunnerEntry> entry = _entry;
    const auto* side = SideOf(*entry, command.Team);
    if (side == nullptr) return;
    const UnitSpawnSetup* unit = GetByIndex(side->Units, command.Index);
    if (unit == nullptr) return;

    const auto answer = entry->Simulation.SpawnUnit(command.Index, command.Team);
    if (!answer.Succeeded()) {
        switch (answer.Result) {
        case SpawnResult::Error:
            ShowAlert("Failed to spawn unit!", AlertType::Red);
            break;
        case SpawnResult::OnCooldown:
            ShowAlert("Unit is on cooldown can't spawn yet!", AlertType::Red);
            break;
        case SpawnResult::NotEnoughResources:
            ShowAlert("Not enough energy", AlertType::Red);
            break;
        case SpawnResult::Success:
            break;
        }
        Log::Error("Failed to spawn unit");
        return;
    }
    PublishSpawn({answer.Unit, side->UnitVisualSetup, *unit});
    // The bot's spawns are free and its statistics nobody's.
    if (command.Team != Team::Left) return;
    _telemetry.Enqueue(TelemetryKey::TroopDeployed,
                       TelemetryKey::TroopDeployEvent{.Level = PlayerLocation(),
                                                      .TroopInfo = {.Type = TypeName(unit->ConfigId.Type),
                                                                    .Id = unit->ConfigId.Id,
                                                                    .Upgrade = unit->ConfigId.Upgrade},
                                                      .EnergySpent = unit->Data.EnergyCost});
    entry->LevelStats.AddTroopEnergy(unit->ConfigId.Id, unit->Data.EnergyCost);
}

void BattleSimulationRunner::Upgrade(Team team) {
    if (!_isGameStarted || !_entry) {
        ShowAlert("Can't upgrade right now, game has not begun yet", AlertType::Yellow);
        return;
    }
    const std::shared_ptr<SimulationRunnerEntry> held = _entry;
    const auto* side = SideOf(*held, team);
    if (side == nullptr) return;
    const auto answer = held->Simulation.Upgrade(team);
    switch (answer.Result) {
    case Shared::Simulation::BaseUpgradeResult::NotEnoughFunds:
        ShowAlert("Not enough Energy to upgrade!", AlertType::Red);
        return;
    case Shared::Simulation::BaseUpgradeResult::Max:
        ShowAlert("Base max level reached!", AlertType::Red);
        return;
    case Shared::Simulation::BaseUpgradeResult::None:
        return;
    case Shared::Simulation::BaseUpgradeResult::Success:
        break;
    }
    const std::int32_t level = answer.NewLevel;
    // The new level is an index into the side's table. A level outside it yields a default entry,
    // so cost and cap are then the defaults rather than a read past the end.
    const auto* found = GetByIndex(side->Upgrades, level);
    const Shared::Simulation::BaseUpgrade entry = found ? *found : Shared::Simulation::BaseUpgrade{};
    // With five levels (0 to 4) and MaxBaseLevel 3, reaching level 3 is already the maximum; with
    // MaxBaseLevel 9, the end of the table decides and level 4 is.
    const bool isMax = GetByIndex(side->Upgrades, level + 1) == nullptr || level >= side->MaxBaseLevel;
    _publish.BaseUpgraded.Publish({team, level, isMax, entry.EnergyMaxCount});
    _telemetry.Enqueue(TelemetryKey::EnergyUpgraded,
                       TelemetryKey::EnergyUpgradedEvent{
                           .Level = PlayerLocation(), .EnergyLevel = level, .EnergySpent = entry.CostEnergy});
    held->LevelStats.EnergyUsedUpgrade += entry.CostEnergy;
}

bool BattleSimulationRunner::ActivateAbility(Team team) {
    if (!_isGameStarted || !_entry) return false;
    const std::shared_ptr<SimulationRunnerEntry> entry = _entry;
    const auto* side = SideOf(*entry, team);
    if (side == nullptr || !side->HasGeneral()) return false;
    // The simulation refuses while the ability is on cooldown. The opponent's refusals raise no
    // alert, as the player did not press anything.
    if (!entry->Simulation.ActivateAbility(team, side->General)) {
        if (team != Team::Right) ShowAlert("Ability is on cooldown!", AlertType::Red);
        return false;
    }
    const auto location = entry->Command->LocationId;
    if (const auto& record = _playerData.PlayerData(); record && record->Stats)
        ++record->Stats->GeneralAbilityTimesUsed;
    _publish.AbilityActivated.Publish({side->General.Data.Ability, side->General});
    _telemetry.Enqueue(TelemetryKey::GeneralFire, location);
    return true;
}

void BattleSimulationRunner::DebugSpawnUnit(SpawnUnitCommand command) {
    // Needs only a created battle, not a started one, and leaves telemetry and statistics alone.
    if (!_entry) return;
    const std::shared_ptr<SimulationRunnerEntry> entry = _entry;
    const auto* side = SideOf(*entry, command.Team);
    const UnitSpawnSetup* unit = GetByIndex(entry->Command->Left->Units, command.Index);
    if (side == nullptr || unit == nullptr) return;
    if (const auto id = entry->Simulation.DebugSpawnUnit(command.Index, command.Team))
        PublishSpawn({*id, side->UnitVisualSetup, *unit});
}

// ---- Queries ----

std::int32_t BattleSimulationRunner::GetAllAliveUnitCount(Team team) const {
    // The three queries answer without a battle too: no units, a base at 0 percent and nobody in
    // range. A caller that must tell that from a destroyed base can ask GetStartData, which is
    // null only then.
    return _entry ? _entry->Simulation.GetAllAliveUnitCount(team) : 0;
}

double BattleSimulationRunner::GetBaseHealthPercentage(Team team) const {
    return _entry ? _entry->Simulation.GetBaseHealthPercentage(team) : 0;
}

bool BattleSimulationRunner::IsAnyTroopInGeneralsRange(Team team, Team opponentTeam) const {
    return _entry && _entry->Simulation.IsAnyTroopInGeneralsRange(team, opponentTeam);
}

// ---- Helpers ----

const Shared::Simulation::Commands::GamePlayerSetup*
BattleSimulationRunner::SideOf(const SimulationRunnerEntry& entry, Team team) const {
    // Team::None yields null, which the commands take as a reason to do nothing.
    switch (team) {
    case Team::Left:
        return entry.Command->Left.get();
    case Team::Right:
        return entry.Command->Right.get();
    case Team::None:
        break;
    }
    return nullptr;
}

Shared::Entities::Game::LocationId BattleSimulationRunner::PlayerLocation() const {
    // The player's campaign position, which can differ from the battle's location, for example in
    // the arena. Without a record it is a default location.
    const auto& record = _playerData.PlayerData();
    return record ? Shared::Entities::Game::LocationId{record->Chapter, record->Level}
                  : Shared::Entities::Game::LocationId{};
}

void BattleSimulationRunner::ShowAlert(std::string_view text, AlertType type) {
    // Nobody waits for an alert: it shows for three seconds while the battle goes on.
    Runtime::Forget(_alerts.ShowAlert(std::string(text), type, true, 3.0f));
}

} // namespace Game::Battle
