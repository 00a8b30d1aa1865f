#pragma once
/// What the developer preview makes of the texts typed into its HUD: a level to show, or a unit
/// to place, checked against the configuration. Bad input is answered with a message for the HUD
/// and no value, never with a failure.
///
/// A player's unit is named by its unit type (1 base, 2 troop, 3 general), its visual set and its
/// configuration id, and drawn from the units catalogue as the battle draws it ("troop_player_1_4",
/// "general_player_1_1", "player_tower_1"). The robots have no ids of their own: a robot is named
/// by the chapter whose opponents field it (in place of the visual set) and its number among that
/// chapter's robots of its type, counted in the order the campaign's levels and then the arena
/// opponents met there first field them; it is drawn by its row's visual address.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/simulation/StartGameCommand.h"
#include "battle/simulation/UnitData.h"
#include "config/MemoryDatabase.h"
#include "values/BattleValues.h"

namespace Game::Battle::Preview {

/// A value, or the message that says why there is none.
template <class T>
struct Checked {
    std::optional<T> Value;
    std::string Error;

    static Checked Fail(std::string message) { return {std::nullopt, std::move(message)}; }
    [[nodiscard]] explicit operator bool() const noexcept { return Value.has_value(); }
};

/// The key of a shown unit: two requests for the same key show one unit.
struct UnitInfo {
    Shared::Entities::Game::UnitType UnitType = Shared::Entities::Game::UnitType::None;
    Shared::Simulation::Commands::UnitVisualSetup VisualSetup;
    std::int32_t Id = 0;
};

/// Orders the shown units: by unit type, side, visual set, id.
struct UnitInfoLess {
    bool operator()(const UnitInfo& a, const UnitInfo& b) const noexcept;
};

/// A unit ready to be shown: its key and the battle's spawn record of it (its data, configuration
/// id and, for a base or a robot, its visual address).
struct PreviewUnit {
    UnitInfo Info;
    Shared::Simulation::Entities::UnitSpawnSetup Setup;
};

/// Where every preview unit stands in the lane's height.
inline constexpr double PreviewSpawnY = -3.5;
/// The largest chapter, level and id the HUD accepts.
inline constexpr std::int32_t LargestNumber = 9999;

/// `text`, blanks round it allowed, as a whole number from 1 to LargestNumber; `what` names the
/// field in the message.
[[nodiscard]] Checked<std::int32_t> ReadNumber(std::string_view text, std::string_view what);

/// The level of a chapter's and a level's texts.
[[nodiscard]] Checked<Shared::Entities::Game::LocationId> ReadLevel(std::string_view chapter,
                                                                    std::string_view level);

/// The unit the spawn row names: `bot` from the toggle, then the unit type, the visual set (the
/// chapter for a robot) and the id. A unit the configuration does not have is a message.
[[nodiscard]] Checked<PreviewUnit> ReadUnit(const Game::Config::MemoryDatabase& database, bool bot,
                                            std::string_view unitType, std::string_view visualSet,
                                            std::string_view id);

/// "base", "troop" or "general".
[[nodiscard]] std::string_view UnitTypeName(Shared::Entities::Game::UnitType type);

} // namespace Game::Battle::Preview
