#pragma once
/// What the battle HUD is filled with when a battle starts: one entry per troop slot of the
/// player's deck, the starting energy, the level and both players' names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/simulation/UnitData.h"

namespace Game::Battle::Data {

/// One troop slot of the player's deck, as its HUD button needs it.
struct TroopStartData {
    Shared::Simulation::Commands::UnitConfigId ConfigId;
    /// The slot: the position in the player side's Units, which a spawn request names.
    std::int32_t Index = 0;
    /// Energy one spawn costs.
    std::int32_t EnergyCost = 0;

    bool operator==(const TroopStartData&) const = default;
};

} // namespace Game::Battle::Data

namespace Game::Battle::Hud {

struct BattleHudData {
    /// One element per slot of the player side's Units, in slot order; empty where the slot holds
    /// no troop, so the later slots keep their indices.
    std::vector<std::optional<Data::TroopStartData>> UnitData;
    std::int32_t InitialEnergy = 0;
    /// The player's campaign position.
    std::int32_t CurrentChapter = 0;
    std::int32_t CurrentLevel = 0;
    /// A campaign battle; false in the arena.
    bool RegularLevel = true;
    std::string UserName;
    /// The arena opponent made up for this battle (in the campaign whatever was made up last).
    std::string OpponentName;
    std::int32_t OpponentAvatar = 0;

    bool operator==(const BattleHudData&) const = default;
};

} // namespace Game::Battle::Hud
