#pragma once
/// The small values in which battles, units and campaign places are named. They are shared by the
/// configuration rows, the player record, the simulation and the screens, and hold data only.
#include "core/Fields.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Shared::Entities::Game {

/// What a unit is: a side's base, a troop from a deck slot, or the side's general.
enum class UnitType : std::int32_t {
    None = 0,
    Building = 1,
    Troop = 2,
    General = 3
};

/// A campaign level.
struct LocationId {
    std::int32_t Chapter = 0;
    std::int32_t Level = 0;

    /// The level number the analytics services are given.
    [[nodiscard]] constexpr std::int32_t GetNumberValue() const { return Chapter + Level; }
    constexpr bool operator==(const LocationId&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Chapter", &LocationId::Chapter), Field("Level", &LocationId::Level)};
    }
};

} // namespace Shared::Entities::Game

namespace Shared::Simulation::Entities {

/// The side of a unit. Left is the player, whose base stands at the lane's left end.
enum class Team : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2
};

/// A general's special ability.
enum class SpecialAbility : std::int32_t {
    None = 0,
    Gunner = 1,
    Puncher = 2
};

/// Unit categories as bit flags. A unit may choose another as target only when every bit of the
/// target's TargetSelf is also set in its own TargetAttack.
enum class Targeting : std::int32_t {
    None = 0,
    Ground = 1,
    Air = 2,
    Troops = 4,
    Building = 8
};

constexpr Targeting operator|(Targeting a, Targeting b) {
    return static_cast<Targeting>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Targeting operator&(Targeting a, Targeting b) {
    return static_cast<Targeting>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr Targeting operator~(Targeting a) { return static_cast<Targeting>(~static_cast<std::int32_t>(a)); }

/// The targeting rule: may a unit attacking with `attack` choose a unit that is `self`?
constexpr bool CanTarget(Targeting attack, Targeting self) { return (self & ~attack) == Targeting::None; }

/// Answer of a spawn from a deck slot.
enum class SpawnResult : std::int32_t {
    Success = 0,
    NotEnoughResources = 1,
    OnCooldown = 2,
    Error = 3
};

/// The handle of one unit within one battle; ids count up per side from 1 and are never reused.
struct UnitId {
    ::Shared::Simulation::Entities::Team Team = ::Shared::Simulation::Entities::Team::None;
    std::int32_t Id = 0;

    constexpr bool operator==(const UnitId&) const = default;
    /// "Unit Team:Right Id:12"
    [[nodiscard]] std::string ToString() const;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Team", &UnitId::Team), Field("Id", &UnitId::Id)};
    }
};

} // namespace Shared::Simulation::Entities

namespace Shared::Simulation::Commands {

/// Which configuration row and upgrade level a battle unit was built from.
struct UnitConfigId {
    std::int32_t Id = 0;
    Shared::Entities::Game::UnitType Type = Shared::Entities::Game::UnitType::None;
    std::int32_t Upgrade = 0;

    constexpr bool operator==(const UnitConfigId&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Id", &UnitConfigId::Id), Field("Type", &UnitConfigId::Type),
                          Field("Upgrade", &UnitConfigId::Upgrade)};
    }
};

/// Which family of visuals a side uses.
enum class UnitVisualType : std::int32_t {
    Player = 0,
    Bot = 1
};

} // namespace Shared::Simulation::Commands

namespace Shared::Simulation {
/// Answer of a base upgrade.
enum class BaseUpgradeResult : std::int32_t {
    None = 0,
    Success = 1,
    Max = 2,
    NotEnoughFunds = 3
};
} // namespace Shared::Simulation

namespace Game::Battle {
/// A campaign level against the bot, or an arena battle against a configured opponent.
enum class WarfrayType : std::int32_t {
    Regular = 0,
    Arena = 1
};
} // namespace Game::Battle

namespace Game::Configs::Player {

/// The result of a battle for the player.
enum class BattleOutcome : std::int32_t {
    Unknown = 0,
    Win = 1,
    Lose = 2,
    Tie = 3
};

enum class UnitRarity : std::int32_t {
    None = 0,
    Common = 1,
    Rare = 2,
    SuperRare = 3,
    Epic = 4,
    Legendary = 5
};

/// Where the presentation draws a troop relative to its tower; the simulation ignores it.
enum class UnitSpawnType : std::int32_t {
    Default = 0,
    InTower = 1,
    BehindTower = 2,
    InFrontOfTower = 3,
    BigUnitInTower = 4
};

/// Whether an arena opponent is an ordinary or a hard one.
enum class OpponentType : std::int32_t {
    Normal = 0,
    Hard = 1
};

} // namespace Game::Configs::Player

namespace Game::UI::Handlers {
/// The arena opponent a battle is fought against: its tier and its id within the tier.
struct PvpAdditionalData {
    std::int32_t PvpTier = 0;
    std::int32_t PvpId = 0;

    constexpr bool operator==(const PvpAdditionalData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("PvpTier", &PvpAdditionalData::PvpTier),
                          Field("PvpId", &PvpAdditionalData::PvpId)};
    }
};
} // namespace Game::UI::Handlers

namespace mox::core {
template <>
inline constexpr auto EnumMembers<::Shared::Entities::Game::UnitType> =
    std::array{EnumMember{::Shared::Entities::Game::UnitType::None, "None"},
               EnumMember{::Shared::Entities::Game::UnitType::Building, "Building"},
               EnumMember{::Shared::Entities::Game::UnitType::Troop, "Troop"},
               EnumMember{::Shared::Entities::Game::UnitType::General, "General"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Entities::Team> =
    std::array{EnumMember{::Shared::Simulation::Entities::Team::None, "None"},
               EnumMember{::Shared::Simulation::Entities::Team::Left, "Left"},
               EnumMember{::Shared::Simulation::Entities::Team::Right, "Right"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Entities::SpecialAbility> =
    std::array{EnumMember{::Shared::Simulation::Entities::SpecialAbility::None, "None"},
               EnumMember{::Shared::Simulation::Entities::SpecialAbility::Gunner, "Gunner"},
               EnumMember{::Shared::Simulation::Entities::SpecialAbility::Puncher, "Puncher"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Entities::Targeting> =
    std::array{EnumMember{::Shared::Simulation::Entities::Targeting::None, "None"},
               EnumMember{::Shared::Simulation::Entities::Targeting::Ground, "Ground"},
               EnumMember{::Shared::Simulation::Entities::Targeting::Air, "Air"},
               EnumMember{::Shared::Simulation::Entities::Targeting::Troops, "Troops"},
               EnumMember{::Shared::Simulation::Entities::Targeting::Building, "Building"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Entities::SpawnResult> = std::array{
    EnumMember{::Shared::Simulation::Entities::SpawnResult::Success, "Success"},
    EnumMember{::Shared::Simulation::Entities::SpawnResult::NotEnoughResources, "NotEnoughResources"},
    EnumMember{::Shared::Simulation::Entities::SpawnResult::OnCooldown, "OnCooldown"},
    EnumMember{::Shared::Simulation::Entities::SpawnResult::Error, "Error"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Commands::UnitVisualType> =
    std::array{EnumMember{::Shared::Simulation::Commands::UnitVisualType::Player, "Player"},
               EnumMember{::Shared::Simulation::Commands::UnitVisualType::Bot, "Bot"}};
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::BaseUpgradeResult> =
    std::array{EnumMember{::Shared::Simulation::BaseUpgradeResult::None, "None"},
               EnumMember{::Shared::Simulation::BaseUpgradeResult::Success, "Success"},
               EnumMember{::Shared::Simulation::BaseUpgradeResult::Max, "Max"},
               EnumMember{::Shared::Simulation::BaseUpgradeResult::NotEnoughFunds, "NotEnoughFunds"}};
template <>
inline constexpr auto EnumMembers<::Game::Battle::WarfrayType> =
    std::array{EnumMember{::Game::Battle::WarfrayType::Regular, "Regular"},
               EnumMember{::Game::Battle::WarfrayType::Arena, "Arena"}};
template <>
inline constexpr auto EnumMembers<::Game::Configs::Player::BattleOutcome> =
    std::array{EnumMember{::Game::Configs::Player::BattleOutcome::Unknown, "Unknown"},
               EnumMember{::Game::Configs::Player::BattleOutcome::Win, "Win"},
               EnumMember{::Game::Configs::Player::BattleOutcome::Lose, "Lose"},
               EnumMember{::Game::Configs::Player::BattleOutcome::Tie, "Tie"}};
template <>
inline constexpr auto EnumMembers<::Game::Configs::Player::UnitRarity> =
    std::array{EnumMember{::Game::Configs::Player::UnitRarity::None, "None"},
               EnumMember{::Game::Configs::Player::UnitRarity::Common, "Common"},
               EnumMember{::Game::Configs::Player::UnitRarity::Rare, "Rare"},
               EnumMember{::Game::Configs::Player::UnitRarity::SuperRare, "SuperRare"},
               EnumMember{::Game::Configs::Player::UnitRarity::Epic, "Epic"},
               EnumMember{::Game::Configs::Player::UnitRarity::Legendary, "Legendary"}};
template <>
inline constexpr auto EnumMembers<::Game::Configs::Player::UnitSpawnType> =
    std::array{EnumMember{::Game::Configs::Player::UnitSpawnType::Default, "Default"},
               EnumMember{::Game::Configs::Player::UnitSpawnType::InTower, "InTower"},
               EnumMember{::Game::Configs::Player::UnitSpawnType::BehindTower, "BehindTower"},
               EnumMember{::Game::Configs::Player::UnitSpawnType::InFrontOfTower, "InFrontOfTower"},
               EnumMember{::Game::Configs::Player::UnitSpawnType::BigUnitInTower, "BigUnitInTower"}};
template <>
inline constexpr auto EnumMembers<::Game::Configs::Player::OpponentType> =
    std::array{EnumMember{::Game::Configs::Player::OpponentType::Normal, "Normal"},
               EnumMember{::Game::Configs::Player::OpponentType::Hard, "Hard"}};
} // namespace mox::core

template <>
struct std::hash<Shared::Simulation::Entities::UnitId> {
    std::size_t operator()(const Shared::Simulation::Entities::UnitId& id) const noexcept {
        return (static_cast<std::size_t>(static_cast<std::uint32_t>(id.Team)) << 32) ^
               static_cast<std::uint32_t>(id.Id);
    }
};
