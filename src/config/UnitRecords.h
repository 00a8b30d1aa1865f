#pragma once
/// The rows that define every unit and the base outside the campaign: what a unit is, what it does
/// at each upgrade level, how the base's energy grows in battle, and which base levels research
/// unlocks. Times are seconds, lengths and speeds lane units (per second), health and damage hit
/// points, energy whole points, prices whole coins.
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Configs::Player {

using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::SpecialAbility;
using Shared::Simulation::Entities::Targeting;

/// One unit: a troop, a general, or the player's base, which is the row (Building, 1).
struct UnitConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.UnitConfig";

    UnitType Type = UnitType::None;
    std::int32_t Id = 0;
    /// A troop's spawn price in battle energy; generals and the base enter battle at 0.
    std::int32_t EnergyCost = 0;
    std::string Title;
    std::string Description;
    UnitRarity Rarity = UnitRarity::None;
    /// Troop: least time between two spawns from one deck slot. General: copied to its stats.
    double SpawnCooldown = 0;
    /// A general's ability; troops enter battle with None.
    SpecialAbility Ability = SpecialAbility::None;
    /// How long a fresh troop or general waits before it acts.
    double SpawnIdleTime = 0;
    /// Where the view is drawn relative to the tower; the simulation ignores it.
    UnitSpawnType SpawnType = UnitSpawnType::Default;
    /// Troop: the categories it belongs to.
    Targeting TargetSelf = Targeting::None;
    /// Troop: it may attack a unit whose every TargetSelf bit is in this set.
    Targeting TargetAttack = Targeting::None;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Type", &UnitConfig::Type),
                          Field("Id", &UnitConfig::Id),
                          Field("EnergyCost", &UnitConfig::EnergyCost),
                          Field("Title", &UnitConfig::Title),
                          Field("Description", &UnitConfig::Description),
                          Field("Rarity", &UnitConfig::Rarity),
                          Field("SpawnCooldown", &UnitConfig::SpawnCooldown),
                          Field("Ability", &UnitConfig::Ability),
                          Field("SpawnIdleTime", &UnitConfig::SpawnIdleTime),
                          Field("SpawnType", &UnitConfig::SpawnType),
                          Field("TargetSelf", &UnitConfig::TargetSelf),
                          Field("TargetAttack", &UnitConfig::TargetAttack)};
    }
};

/// What a unit does at one upgrade level. Levels run 1, 2, 3, ... per unit; the last row is the
/// unit's maximum.
struct UnitUpgradeConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.UnitUpgradeConfig";

    UnitType Type = UnitType::None;
    std::int32_t Id = 0;
    std::int32_t Upgrade = 0;
    /// Coins to reach this level from the one below.
    std::int32_t Cost = 0;
    double MovementSpeed = 0;
    double Damage = 0;
    double AttackRange = 0;
    /// Splash radius around the struck target; 0 or less is no splash.
    double AoeRadius = 0;
    /// Troop: the pause after a hit. General: the seconds its ability takes to charge.
    double AttackCooldown = 0;
    /// From the start of an attack to the hit.
    double AttackAnimLength = 0;
    double MaxHealth = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Type", &UnitUpgradeConfig::Type),
                          Field("Id", &UnitUpgradeConfig::Id),
                          Field("Upgrade", &UnitUpgradeConfig::Upgrade),
                          Field("Cost", &UnitUpgradeConfig::Cost),
                          Field("MovementSpeed", &UnitUpgradeConfig::MovementSpeed),
                          Field("Damage", &UnitUpgradeConfig::Damage),
                          Field("AttackRange", &UnitUpgradeConfig::AttackRange),
                          Field("AoeRadius", &UnitUpgradeConfig::AoeRadius),
                          Field("AttackCooldown", &UnitUpgradeConfig::AttackCooldown),
                          Field("AttackAnimLength", &UnitUpgradeConfig::AttackAnimLength),
                          Field("MaxHealth", &UnitUpgradeConfig::MaxHealth)};
    }
};

/// One energy level of a side's base in battle. Levels run 0, 1, 2, ... without gaps: the battle
/// indexes the rows by position.
struct BaseUpgradeConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.BaseUpgradeConfig";

    std::int32_t Level = 0;
    std::int32_t CostEnergy = 0;
    std::int32_t EnergyIncomePerSecond = 0;
    std::int32_t EnergyMaxCount = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Level", &BaseUpgradeConfig::Level),
                          Field("CostEnergy", &BaseUpgradeConfig::CostEnergy),
                          Field("EnergyIncomePerSecond", &BaseUpgradeConfig::EnergyIncomePerSecond),
                          Field("EnergyMaxCount", &BaseUpgradeConfig::EnergyMaxCount)};
    }
};

/// One research level: the base level every battle starts at, and how many more can be bought.
struct ResearchUpgradeConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.ResearchUpgradeConfig";

    std::int32_t Level = 0;
    std::int32_t UpgradeMin = 0;
    std::int32_t Upgrades = 0;
    /// Coins to reach this research level from the one below.
    std::int32_t Cost = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Level", &ResearchUpgradeConfig::Level),
                          Field("UpgradeMin", &ResearchUpgradeConfig::UpgradeMin),
                          Field("Upgrades", &ResearchUpgradeConfig::Upgrades),
                          Field("Cost", &ResearchUpgradeConfig::Cost)};
    }
};

} // namespace Game::Configs::Player
