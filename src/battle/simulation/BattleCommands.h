#pragma once
/// The requests a battle takes from the player's screens and from the bot.
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>

namespace Shared::Simulation::Commands {

/// Spawn the troop at Index of Team's deck (GamePlayerSetup::Units).
struct SpawnUnitCommand {
    std::int32_t Index = 0;
    Entities::Team Team = Entities::Team::None;

    constexpr bool operator==(const SpawnUnitCommand&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Index", &SpawnUnitCommand::Index), Field("Team", &SpawnUnitCommand::Team)};
    }
};

/// Buy Team's next base level.
struct UpgradeCommand {
    Entities::Team Team = Entities::Team::None;

    constexpr bool operator==(const UpgradeCommand&) const = default;

    static constexpr auto Fields() { return std::tuple{mox::core::Field("Team", &UpgradeCommand::Team)}; }
};

/// The player gives the battle up.
struct GiveUp {
    constexpr bool operator==(const GiveUp&) const = default;

    static constexpr auto Fields() { return std::tuple{}; }
};

} // namespace Shared::Simulation::Commands
