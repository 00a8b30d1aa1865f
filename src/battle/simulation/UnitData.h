#pragma once
/// The stat block of one unit in one battle, and what the battle needs to spawn and show it.
/// Built by the battle set-up from configuration rows and the player's upgrade levels; the
/// simulation reads it and never changes it. Not to be confused with the player record's owned-unit
/// record of the same name.
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Shared::Simulation::Entities {

/// One unit's stats. Lengths and speeds are lane units (per second), times are seconds, health and
/// damage are hit points.
struct UnitData {
    using UnitTypeT = ::Shared::Entities::Game::UnitType;
    using SpawnTypeT = ::Game::Configs::Player::UnitSpawnType;

    UnitTypeT UnitType = UnitTypeT::None;
    /// 0 for bases and generals.
    double MovementSpeed = 0;
    double Damage = 0;
    /// A troop attacks within this distance; a general's area hit reaches this far.
    double AttackRange = 0;
    /// Splash radius around a troop's struck target; 0 or less is no splash.
    double AoeRadius = 0;
    /// Troop: the pause after each hit. General: the seconds its ability takes to charge.
    double AttackCooldown = 0;
    /// From the start of an attack to its hit.
    double AttackAnimLength = 0;
    std::int32_t EnergyCost = 0;
    /// Carried for the screens; the simulation does not read it.
    std::int32_t EnergyReward = 0;
    /// Starting health and the base of the stun thresholds.
    double MaxHealth = 0;
    /// Least time between two spawns from the same deck slot.
    double SpawnCooldown = 0;
    /// How long a fresh unit stays idle before it acts.
    double SpawnIdleTime = 0;
    /// Where the presentation draws the unit; the simulation does not read it.
    SpawnTypeT SpawnType = SpawnTypeT::Default;
    SpecialAbility Ability = SpecialAbility::None;
    /// How far a stunning hit pushes the unit back towards its own end of the lane.
    double KickBackDistance = 0;
    /// The categories the unit belongs to.
    Targeting TargetSelf = Targeting::None;
    /// The categories it may attack (see CanTarget).
    Targeting TargetAttack = Targeting::None;
    /// The upgrade level shown on the unit.
    std::int32_t Upgrade = 0;

    bool operator==(const UnitData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        using U = UnitData;
        return std::tuple{Field("UnitType", &U::UnitType),
                          Field("MovementSpeed", &U::MovementSpeed),
                          Field("Damage", &U::Damage),
                          Field("AttackRange", &U::AttackRange),
                          Field("AoeRadius", &U::AoeRadius),
                          Field("AttackCooldown", &U::AttackCooldown),
                          Field("AttackAnimLength", &U::AttackAnimLength),
                          Field("EnergyCost", &U::EnergyCost),
                          Field("EnergyReward", &U::EnergyReward),
                          Field("MaxHealth", &U::MaxHealth),
                          Field("SpawnCooldown", &U::SpawnCooldown),
                          Field("SpawnIdleTime", &U::SpawnIdleTime),
                          Field("SpawnType", &U::SpawnType),
                          Field("Ability", &U::Ability),
                          Field("KickBackDistance", &U::KickBackDistance),
                          Field("TargetSelf", &U::TargetSelf),
                          Field("TargetAttack", &U::TargetAttack),
                          Field("Upgrade", &U::Upgrade)};
    }
};

/// Everything needed to spawn one unit and to show it.
struct UnitSpawnSetup {
    UnitData Data;
    Commands::UnitConfigId ConfigId;
    /// Set for every base and for every unit of a bot side; the player's troops and general are
    /// named from their side's visual family and ConfigId instead.
    std::optional<std::string> VisualAddress;

    bool operator==(const UnitSpawnSetup&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Data", &UnitSpawnSetup::Data), Field("ConfigId", &UnitSpawnSetup::ConfigId),
                          Field("VisualAddress", &UnitSpawnSetup::VisualAddress)};
    }
};

} // namespace Shared::Simulation::Entities

namespace Shared::Simulation {

/// One energy level of a side's base. A side's list is indexed by level: entry i is level i.
struct BaseUpgrade {
    std::int32_t Level = 0;
    /// Paid to reach this level from the one below.
    std::int32_t CostEnergy = 0;
    std::int32_t EnergyIncomePerSecond = 0;
    /// Energy cap while the base is at this level.
    std::int32_t EnergyMaxCount = 0;

    constexpr bool operator==(const BaseUpgrade&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Level", &BaseUpgrade::Level), Field("CostEnergy", &BaseUpgrade::CostEnergy),
                          Field("EnergyIncomePerSecond", &BaseUpgrade::EnergyIncomePerSecond),
                          Field("EnergyMaxCount", &BaseUpgrade::EnergyMaxCount)};
    }
};

} // namespace Shared::Simulation
