#pragma once
/// How the battle flow, the HUD, the pause screen, the post-battle flow, the developer panel and the
/// bot command and query the one battle of the main scene. BattleSimulationRunner is the only
/// implementation. Every operation is safe without a battle: commands do nothing and queries give
/// their "no battle" answer.
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/simulation/BattleCommands.h"
#include "core/DateTime.h"

#include <cstdint>
#include <memory>

namespace Game::Battle {

class IBattleCommandListener {
public:
    using Team = Shared::Simulation::Entities::Team;
    using SpawnUnitCommand = Shared::Simulation::Commands::SpawnUnitCommand;

    virtual ~IBattleCommandListener() = default;

    /// Spawns the troop at command.Index of command.Team's deck, paying its energy; the player hears
    /// of a refusal through an alert.
    virtual void SpawnUnit(SpawnUnitCommand command) = 0;
    /// Holds a new battle built from `command`; nothing is spawned yet. A battle it replaces stops.
    virtual void CreateGame(std::shared_ptr<const StartGameCommand> command) = 0;
    /// Starts the tick loop of a battle that has been set up.
    virtual void StartGame() = 0;
    /// From StartGame until ExitGame, also after the battle was decided.
    [[nodiscard]] virtual bool IsGameStarted() const = 0;
    /// Buys the side's next base level.
    virtual void Upgrade(Team team) = 0;
    /// Fires the side's general once it is fully charged.
    virtual bool ActivateAbility(Team team) = 0;
    /// Living troops of the side; 0 without a battle.
    [[nodiscard]] virtual std::int32_t GetAllAliveUnitCount(Team team) const = 0;
    /// The side's base health in percent of its maximum; 0 without a battle.
    [[nodiscard]] virtual double GetBaseHealthPercentage(Team team) const = 0;
    /// Whether some troop slot of opponentTeam is within the range of team's general.
    [[nodiscard]] virtual bool IsAnyTroopInGeneralsRange(Team team, Team opponentTeam) const = 0;
    /// True also when there is no battle.
    [[nodiscard]] virtual bool IsPaused() const = 0;
    /// The game-clock moment of the last tick; the clock's now without a battle.
    [[nodiscard]] virtual mox::core::DateTime GetPreviousTickTime() const = 0;
    virtual PauseType PauseGame(bool pause, PauseReason pauseReason) = 0;
    /// Stops the battle's loop at its next wait, silently, and forgets the battle.
    virtual void ExitGame() = 0;
    /// Spawns both bases and publishes one set-up tick.
    virtual void SetupGame() = 0;
};

} // namespace Game::Battle
