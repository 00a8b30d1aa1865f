#pragma once
/// The battle messages that only the runner's own layer and the ones above it hear, and the small
/// records they carry. The runner publishes them synchronously (every subscriber has run when the
/// publish returns); each has one broker in the main scene's scope. The messages that the tutorial
/// director hears too (WarfrayStarted, UnitSpawnMessage, FrameDataMessage, BaseLevelUpgraded,
/// SpecialAbilityActivated) are declared below, in services/messages/BattleMessages.h. The
/// presentation aliases TroopPurchase in TroopPurchaseWindow.
#include "battle/simulation/StartGameCommand.h"
#include "online/telemetry/TelemetryKey.h"
#include "services/messages/BattleMessages.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Battle {

using Shared::Simulation::Commands::StartGameCommand;

/// Why a battle was paused or resumed. Reasons are not tracked: any resume lifts any pause.
enum class PauseReason : std::int32_t {
    Undefined = 0,
    ApplicationFocus = 1,
    Tutorial = 2,
    PausePressed = 3
};

/// The answer of a pause request.
enum class PauseType : std::int32_t {
    /// Nothing changed: no started battle, or it already was in the asked state.
    None = 0,
    Normal = 1,
    /// An arena battle, which never pauses; the HUD shows its pause screen over the running battle.
    Pvp = 2
};

/// One battle's statistics for the end-of-battle telemetry. Energy is in whole points.
struct LevelStats {
    /// The bot row's difficulty; filled when the battle is decided.
    std::int32_t Difficulty = 0;
    /// Game-clock seconds the loop has ticked; the set-up tick and paused time are not counted.
    double GameplaySeconds = 0;
    /// Energy spent on base levels.
    std::int32_t EnergyUsedUpgrade = 0;
    /// Energy spent per troop id, in the order of each id's first spawn.
    std::vector<Game::Services::Telemetry::TelemetryKey::TroopDataEvent> EnergyUsedTroops;

    void AddTroopEnergy(std::int32_t id, std::int32_t energyCost);
    [[nodiscard]] std::int32_t GetTroopTotalEnergy() const;
    [[nodiscard]] std::int32_t GetTotalEnergy() const { return GetTroopTotalEnergy() + EnergyUsedUpgrade; }
};

/// The pause state changed.
struct GamePaused {
    bool Paused = false;
    Game::Battle::PauseReason PauseReason = Game::Battle::PauseReason::Undefined;
};

/// A tick decided the battle; published once, one loop wait after that tick's frame.
struct LocationBattleOutcome {
    Shared::Entities::Game::LocationId LocationId;
    /// Win when the player (Left) won, else Lose.
    Game::Configs::Player::BattleOutcome Outcome = Game::Configs::Player::BattleOutcome::Unknown;
    /// The winning side.
    Shared::Simulation::Entities::Team Team = Shared::Simulation::Entities::Team::None;
    Game::Battle::LevelStats LevelStats;
    WarfrayType Type = WarfrayType::Regular;
    Game::UI::Handlers::PvpAdditionalData PvpAdditionalData;
};

/// A given-up battle has stopped; no outcome follows for it.
struct GiveUpGame {
    std::shared_ptr<const Shared::Simulation::Commands::StartGameCommand> StartGameCommand;
};

/// The player pressed troop button Index of the troop bar, which stands for Left.Units[Index].
struct TroopPurchase {
    std::int32_t Index = 0;
};

} // namespace Game::Battle

namespace mox::core {
template <>
inline constexpr auto EnumMembers<::Game::Battle::PauseReason> = [] {
    using enum ::Game::Battle::PauseReason;
    return std::array{EnumMember{Undefined, "Undefined"}, EnumMember{ApplicationFocus, "ApplicationFocus"},
                      EnumMember{Tutorial, "Tutorial"}, EnumMember{PausePressed, "PausePressed"}};
}();
template <>
inline constexpr auto EnumMembers<::Game::Battle::PauseType> = [] {
    using enum ::Game::Battle::PauseType;
    return std::array{EnumMember{None, "None"}, EnumMember{Normal, "Normal"}, EnumMember{Pvp, "Pvp"}};
}();
} // namespace mox::core
