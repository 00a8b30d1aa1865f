/*
 * Turns typed texts into a level or into a unit's key and spawn record. Each number goes through
 * ReadNumber; ReadUnit then branches to RobotSetup, which counts through the chapter's opponents,
 * or to PlayerSetup, which looks the id up in the unit tables. The first check that fails decides
 * the message, and Checked carries it up unchanged. Nothing is kept between calls.
 */
#include "battle/presentation/preview/PreviewInput.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

#include "config/ConfigTables.h"

namespace Game::Battle::Preview {

using Game::Configs::Player::EnemyUnitData;
using Shared::Entities::Game::LocationId;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::UnitVisualType;
using Shared::Simulation::Entities::UnitSpawnSetup;

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Keeps messages short: a text of up to 12 characters is shown whole, and '1234567890123' becomes
// '123456789012...'.
std::string Quoted(std::string_view text) {
    constexpr std::size_t Longest = 12;
    return "'" + std::string(text.substr(0, Longest)) + (text.size() > Longest ? "...'" : "'");
}

/// The robots of one type that the opponents met in `chapter` field, each visual address once, in
/// the order they first appear: the campaign's levels in order (each at every difficulty), then
/// the arena opponents placed in the chapter.
std::vector<const EnemyUnitData*> RobotsOf(const Game::Config::MemoryDatabase& database, std::int32_t chapter,
                                           UnitType type) {
    std::vector<const Game::Configs::Player::LevelBotConfig*> levels;
    for (const auto& row : database.Get<Game::Config::LevelBotConfigTable>().Rows())
        if (row.Chapter == chapter) levels.push_back(&row);
    // The sort decides the robots' numbers, so it must give the same order each time: level 1 at
    // its difficulties, then level 2, and so on. Being stable, it leaves rows of equal level and
    // difficulty in table order.
    std::stable_sort(levels.begin(), levels.end(), [](const auto* a, const auto* b) {
        return std::tie(a->Level, a->LevelDifficulty) < std::tie(b->Level, b->LevelDifficulty);
    });
    std::vector<const EnemyUnitData*> robots;
    const auto add = [&robots, type](const EnemyUnitData& robot) {
        // A robot without a visual address cannot be drawn, so it takes no number.
        if (robot.UnitType != type || robot.VisualAddress.empty()) return;
        const bool known = std::any_of(robots.begin(), robots.end(), [&robot](const EnemyUnitData* each) {
            return each->VisualAddress == robot.VisualAddress;
        });
        // Pointers into the database's rows are kept, so the list is of use only while the
        // database lives.
        if (!known) robots.push_back(&robot);
    };
    for (const auto* level : levels) {
        // The base goes before the units. For the numbering this order matters only among robots
        // of one type, since the others are filtered out.
        add(level->Building);
        for (const EnemyUnitData& unit : level->Units)
            add(unit);
    }
    for (const auto& opponent : database.Get<Game::Config::FakePvpConfigTable>().Rows()) {
        if (opponent.LocationId.Chapter != chapter) continue;
        add(opponent.Building);
        add(opponent.General);
        for (const EnemyUnitData& unit : opponent.Units)
            add(unit);
    }
    return robots;
}

// The robot's visual level fills the upgrade here, while RobotSetup gives its configuration id
// upgrade 1.
Shared::Simulation::Entities::UnitData DataOf(const EnemyUnitData& robot) {
    return {.UnitType = robot.UnitType,
            .MovementSpeed = robot.MovementSpeed,
            .AttackRange = robot.AttackRange,
            .AttackAnimLength = robot.AttackAnimLength,
            .MaxHealth = robot.MaxHealth,
            .SpawnType = robot.SpawnType,
            .Upgrade = robot.VisualLevel};
}

Checked<UnitSpawnSetup> RobotSetup(const Game::Config::MemoryDatabase& database, UnitType type,
                                   std::int32_t chapter, std::int32_t id) {
    const std::vector<const EnemyUnitData*> robots = RobotsOf(database, chapter, type);
    const std::string kind(UnitTypeName(type));
    if (robots.empty())
        return Checked<UnitSpawnSetup>::Fail("Chapter " + std::to_string(chapter) + " has no robot " + kind);
    // Ids count from 1, which ReadNumber has ensured. With three robots, id 3 reads index 2 and id
    // 4 is answered with the range 1 to 3.
    if (id > static_cast<std::int32_t>(robots.size()))
        return Checked<UnitSpawnSetup>::Fail("Chapter " + std::to_string(chapter) + " has robot " + kind +
                                             " 1 to " + std::to_string(robots.size()) + ", not " +
                                             std::to_string(id));
    const EnemyUnitData& robot = *robots[static_cast<std::size_t>(id - 1)];
    return {UnitSpawnSetup{.Data = DataOf(robot),
                           .ConfigId = {.Id = id, .Type = type, .Upgrade = 1},
                           .VisualAddress = robot.VisualAddress},
            {}};
}

Checked<UnitSpawnSetup> PlayerSetup(const Game::Config::MemoryDatabase& database, UnitType type,
                                    std::int32_t id) {
    const auto* unit = database.Get<Game::Config::UnitConfigTable>().TryFindByTypeAndId({type, id});
    if (!unit)
        return Checked<UnitSpawnSetup>::Fail("There is no player " + std::string(UnitTypeName(type)) + " " +
                                             std::to_string(id));
    UnitSpawnSetup setup{.ConfigId = {.Id = id, .Type = type, .Upgrade = 1}};
    setup.Data.UnitType = type;
    setup.Data.SpawnType = unit->SpawnType;
    setup.Data.Upgrade = 1;
    // A unit without a row for upgrade 1 is still accepted; its animation length, range and health
    // then keep their defaults.
    if (const auto* first = database.Get<Game::Config::UnitUpgradeConfigTable>().TryFindByTypeAndIdAndUpgrade(
            {type, id, 1})) {
        setup.Data.AttackAnimLength = first->AttackAnimLength;
        setup.Data.AttackRange = first->AttackRange;
        setup.Data.MaxHealth = first->MaxHealth;
    }
    // The battle names the player's base by the one fort there is; a base of another id would be
    // drawn by the same pattern.
    if (type == UnitType::Building) setup.VisualAddress = "player_tower_" + std::to_string(id);
    // For troops and generals the visual address stays empty, and the visual set plays no part
    // here: it goes into the key that ReadUnit makes.
    return {std::move(setup), {}};
}

} // namespace

bool UnitInfoLess::operator()(const UnitInfo& a, const UnitInfo& b) const noexcept {
    // Only these four fields make two units the same. The spawn heights and the upgrade flag
    // inside VisualSetup are left out, so they can differ without making a second key.
    return std::tuple(a.UnitType, a.VisualSetup.Type, a.VisualSetup.TypeId, a.Id) <
           std::tuple(b.UnitType, b.VisualSetup.Type, b.VisualSetup.TypeId, b.Id);
}

std::string_view UnitTypeName(UnitType type) {
    switch (type) {
    case UnitType::Building:
        return "base";
    case UnitType::Troop:
        return "troop";
    case UnitType::General:
        return "general";
    default:
        return "unit";
    }
}

Checked<std::int32_t> ReadNumber(std::string_view text, std::string_view what) {
    const std::string_view digits = Trimmed(text);
    const std::string name(what);
    if (digits.empty()) return Checked<std::int32_t>::Fail(name + " is empty: type a number");
    // Read as 64 bits, so that a number too large for the result, such as 3000000000, is still
    // parsed and then refused by the range check.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must use up the whole text: '12a' stops at the letter, and '+5' fails at once
    // because from_chars takes no plus sign. An overflow passes on to the next check, as its
    // digits were all consumed, and is reported as out of range rather than as no number.
    if (end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return Checked<std::int32_t>::Fail(name + " " + Quoted(digits) + " is not a whole number");
    // Zero and negative numbers end here: '-3' parses, but lies below 1.
    if (error == std::errc::result_out_of_range || value < 1 || value > LargestNumber)
        return Checked<std::int32_t>::Fail(name + " " + Quoted(digits) + " is out of range (1 to " +
                                           std::to_string(LargestNumber) + ")");
    return {static_cast<std::int32_t>(value), {}};
}

Checked<LocationId> ReadLevel(std::string_view chapter, std::string_view level) {
    // The chapter is read first, so when both texts are bad the message names the chapter.
    const Checked<std::int32_t> c = ReadNumber(chapter, "Chapter");
    if (!c) return Checked<LocationId>::Fail(c.Error);
    const Checked<std::int32_t> l = ReadNumber(level, "Level");
    if (!l) return Checked<LocationId>::Fail(l.Error);
    return {LocationId{.Chapter = *c.Value, .Level = *l.Value}, {}};
}

Checked<PreviewUnit> ReadUnit(const Game::Config::MemoryDatabase& database, bool bot,
                              std::string_view unitType, std::string_view visualSet, std::string_view id) {
    const Checked<std::int32_t> type = ReadNumber(unitType, "Unit type");
    if (!type) return Checked<PreviewUnit>::Fail(type.Error);
    // ReadNumber has already refused anything below 1, so this upper bound is enough to make the
    // cast to UnitType below a valid one.
    if (*type.Value > static_cast<std::int32_t>(UnitType::General))
        return Checked<PreviewUnit>::Fail("Unit type " + std::to_string(*type.Value) +
                                          " is none of 1 (base), 2 (troop), 3 (general)");
    // For a player's unit only the form of the visual set is checked here; whether art exists for
    // it shows when the caller looks the address up in the catalogue.
    const Checked<std::int32_t> set = ReadNumber(visualSet, bot ? "Chapter" : "Visual set");
    if (!set) return Checked<PreviewUnit>::Fail(set.Error);
    const Checked<std::int32_t> number = ReadNumber(id, "Id");
    if (!number) return Checked<PreviewUnit>::Fail(number.Error);

    const auto kind = static_cast<UnitType>(*type.Value);
    const Checked<UnitSpawnSetup> setup = bot ? RobotSetup(database, kind, *set.Value, *number.Value)
                                              : PlayerSetup(database, kind, *number.Value);
    if (!setup) return Checked<PreviewUnit>::Fail(setup.Error);
    // Both spawn heights are the same, which leaves the band a troop's height is drawn from with
    // no extent.
    const UnitInfo info{.UnitType = kind,
                        .VisualSetup = {.Type = bot ? UnitVisualType::Bot : UnitVisualType::Player,
                                        .TypeId = *set.Value,
                                        .LowestSpawnY = PreviewSpawnY,
                                        .HighestSpawnY = PreviewSpawnY,
                                        .UpgradeVisuals = true},
                        .Id = *number.Value};
    return {PreviewUnit{.Info = info, .Setup = *setup.Value}, {}};
}

} // namespace Game::Battle::Preview
