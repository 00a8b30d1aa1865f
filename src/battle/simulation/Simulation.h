#pragma once
/// One battle between two sides on a one-dimensional lane, stepped tick by tick.
///
/// Positions are lane units from the left end (0) to the right end (MapSize); Left walks towards
/// larger positions. Times are seconds in 64-bit floats, and every result depends only on the state
/// and the spans given to Tick: no random numbers, and the only clock read is the one the caller
/// supplies for spawn cooldowns. Balance was tuned against this exact arithmetic, down to the order
/// of operations and the last bit, so a change here changes battles.
///
/// The simulation owns all its state. The battle runner owns the one Simulation of a battle, feeds
/// it commands and spans, and publishes the FrameData of every tick. Left or Right is a side; every
/// operation refuses Team::None (or any other value) and every bad index without touching anything.
#include "battle/simulation/FrameEvents.h"
#include "battle/simulation/MonotonicClock.h"
#include "battle/simulation/UnitData.h"
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Shared::Simulation {

/// A battle whose set-up breaks the simulation's preconditions: a base level with no upgrade
/// entry, a negative energy cap, a general with a negative charge time. The tick that meets it
/// throws this, and the battle cannot go on.
class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Simulation final {
public:
    using Team = Entities::Team;
    using UnitId = Entities::UnitId;
    using UnitData = Entities::UnitData;
    using UnitSpawnSetup = Entities::UnitSpawnSetup;
    using UnitEvent = Entities::UnitEvent;
    using DamageEvent = Entities::DamageEvent;

    /// The lane's geometry.
    struct MapSettings {
        double MapSize = 0;
        /// Distance of each side's base and general from its own end of the lane.
        double BaseOffset = 0;
        /// Distance of each side's troop spawn point from its own end of the lane.
        double TroopOffset = 0;

        bool operator==(const MapSettings&) const = default;

        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("MapSize", &MapSettings::MapSize),
                              Field("BaseOffset", &MapSettings::BaseOffset),
                              Field("TroopOffset", &MapSettings::TroopOffset)};
        }
    };

    /// One side's input.
    struct PlayerGameData {
        UnitData Base;
        /// UnitType None when the side has no general.
        UnitData General;
        /// The spawnable troops; a spawn's index points into this list.
        std::vector<UnitData> Units;
        /// Indexed by base level.
        std::vector<BaseUpgrade> Upgrades;
        std::int32_t InitialEnergy = 0;
        std::int32_t InitialBaseLevel = 0;
        /// The highest base level the side may buy.
        std::int32_t MaxBaseLevel = 0;

        bool operator==(const PlayerGameData&) const = default;

        static constexpr auto Fields() {
            using mox::core::Field;
            using P = PlayerGameData;
            return std::tuple{Field("Base", &P::Base),
                              Field("General", &P::General),
                              Field("Units", &P::Units),
                              Field("Upgrades", &P::Upgrades),
                              Field("InitialEnergy", &P::InitialEnergy),
                              Field("InitialBaseLevel", &P::InitialBaseLevel),
                              Field("MaxBaseLevel", &P::MaxBaseLevel)};
        }
    };

    /// Everything a battle starts from.
    struct GameData {
        MapSettings Map;
        PlayerGameData Left;
        PlayerGameData Right;

        bool operator==(const GameData&) const = default;

        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Map", &GameData::Map), Field("Left", &GameData::Left),
                              Field("Right", &GameData::Right)};
        }
    };

    enum class UnitState : std::int32_t {
        /// A slot never used.
        None = 0,
        Spawning = 1,
        Spawned = 2,
        Moving = 3,
        Attacking = 4,
        AttackCooldown = 5,
        Stunned = 6,
        /// Nothing puts a unit here; one found here dies on its side's next pass.
        Dying = 7,
        Dead = 8,
        Ability = 9
    };

    /// A walking unit's aim. Two aims are the same when they name the same target and the same
    /// rounded meeting point; a walking unit reports Movement only when its aim changes.
    struct UnitTarget {
        UnitId Target;
        /// Rounded to 2 decimals.
        double MeetingPoint = 0;

        /// Two NaN meeting points count as equal.
        bool operator==(const UnitTarget& other) const;

        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Target", &UnitTarget::Target),
                              Field("MeetingPoint", &UnitTarget::MeetingPoint)};
        }
    };

    /// One slot of a side. Slots are values in one array per side, changed in place; a dead unit
    /// keeps its slot, position and stats until a later spawn reuses the slot, and a reused slot
    /// keeps its last occupant's Target, PendingDistanceToMove, Destination and AttackTarget.
    struct Unit {
        UnitState State = UnitState::None;
        UnitTarget Target;
        /// Seconds left in a timed state: spawn idle, attack, attack cooldown, stun.
        double StateTimeLeft = 0;
        /// May fall below 0.
        double Health = 0;
        double Position = 0;
        /// This tick's step, applied at the end of the tick.
        double PendingDistanceToMove = 0;
        /// The unrounded meeting point of its last move; 0 until the slot first moves.
        double Destination = 0;
        ::Shared::Simulation::Entities::UnitId UnitId;
        ::Shared::Simulation::Entities::UnitData UnitData;
        /// The enemy struck when the running attack lands; zero when there is none.
        ::Shared::Simulation::Entities::UnitId AttackTarget;

        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("State", &Unit::State),
                              Field("Target", &Unit::Target),
                              Field("StateTimeLeft", &Unit::StateTimeLeft),
                              Field("Health", &Unit::Health),
                              Field("Position", &Unit::Position),
                              Field("PendingDistanceToMove", &Unit::PendingDistanceToMove),
                              Field("Destination", &Unit::Destination),
                              Field("UnitId", &Unit::UnitId),
                              Field("UnitData", &Unit::UnitData),
                              Field("AttackTarget", &Unit::AttackTarget)};
        }
    };

    /// One side's live state.
    struct TeamSetup {
        static constexpr std::size_t InitialSlots = 20;

        /// Starts with 20 slots and doubles whenever a unit needs one and none is free.
        std::vector<Unit> Units;
        ::Shared::Simulation::Entities::Team Team = ::Shared::Simulation::Entities::Team::None;
        /// Slots handed out so far: slots 0 to MaxCount - 1 hold units, living or dead, and every
        /// pass and query scans exactly these, in index order.
        std::int32_t MaxCount = 0;
        /// The last UnitId.Id handed out on this side; 0 before the first.
        std::int32_t CurrentUnitId = 0;
        std::int32_t BaseUpgradeLevel = 0;
        double Energy = 0;
        /// The general's ability charge, in seconds.
        double SpecialAbility = 0;
        /// Per troop index, the earliest moment on the cooldown clock of its next spawn.
        std::vector<Ticks> NextSpawn;

        TeamSetup(::Shared::Simulation::Entities::Team team, const PlayerGameData& data);

        /// Hands out a slot for a new unit with the next id: the first None or Dead slot, else a
        /// new one after doubling the array. The reference holds until the next GetUnit.
        Unit& GetUnit();
        /// The first Building slot; slot 0 when there is none.
        [[nodiscard]] Unit& Building();
        [[nodiscard]] const Unit& Building() const;
        /// The first General slot, whatever its state.
        [[nodiscard]] std::optional<std::int32_t> GetGeneralIndex() const;

        static constexpr auto Fields() {
            using mox::core::Field;
            using T = TeamSetup;
            return std::tuple{Field("Units", &T::Units),
                              Field("Team", &T::Team),
                              Field("MaxCount", &T::MaxCount),
                              Field("CurrentUnitId", &T::CurrentUnitId),
                              Field("BaseUpgradeLevel", &T::BaseUpgradeLevel),
                              Field("Energy", &T::Energy),
                              Field("SpecialAbility", &T::SpecialAbility),
                              Field("NextSpawn", &T::NextSpawn)};
        }
    };

    /// Everything that happened in one tick, in the order it happened. Shared by reference with
    /// every subscriber and never changed after Tick returns it.
    struct FrameData {
        std::vector<UnitEvent> UnitEvents;
        std::vector<DamageEvent> DamageEvents;
        ::Shared::Simulation::Entities::FrameResult FrameResult;
        /// Energy after the tick, truncated towards 0.
        std::int32_t LeftEnergy = 0;
        std::int32_t RightEnergy = 0;
        /// Ability charge after the tick, in seconds.
        double LeftSpecial = 0;
        double RightSpecial = 0;

        static constexpr auto Fields() {
            using mox::core::Field;
            using F = FrameData;
            return std::tuple{Field("UnitEvents", &F::UnitEvents),    Field("DamageEvents", &F::DamageEvents),
                              Field("FrameResult", &F::FrameResult),  Field("LeftEnergy", &F::LeftEnergy),
                              Field("RightEnergy", &F::RightEnergy),  Field("LeftSpecial", &F::LeftSpecial),
                              Field("RightSpecial", &F::RightSpecial)};
        }
    };

    /// Orders two slots of one side front first: living units before None and Dead slots, Right by
    /// ascending position, Left by descending. Slots of different sides compare equal.
    struct Comparer {
        /// Negative when a comes first, positive when b does, 0 when neither.
        int operator()(const Unit& a, const Unit& b) const;
    };

    struct SpawnedBases {
        UnitId Left;
        UnitId Right;
    };

    /// The answer of a spawn from a deck slot; Unit is zero unless Result is Success.
    struct SpawnAnswer {
        Entities::SpawnResult Result = Entities::SpawnResult::Error;
        UnitId Unit;

        [[nodiscard]] bool Succeeded() const { return Result == Entities::SpawnResult::Success; }
    };

    /// The answer of a base upgrade; NewLevel is 0 unless Result is Success.
    struct UpgradeAnswer {
        BaseUpgradeResult Result = BaseUpgradeResult::None;
        std::int32_t NewLevel = 0;
    };

    /// A side's input and live state, both null for anything but Left or Right.
    struct Setups {
        const PlayerGameData* Data = nullptr;
        const TeamSetup* State = nullptr;
    };

    /// No unit exists until the bases and generals are spawned. The clock must be callable.
    Simulation(GameData data, MonotonicClock clock);

    /// Spawns Left's base, then Right's. Called once, before any other spawn, so each base holds
    /// slot 0 and id 1 of its side.
    SpawnedBases SpawnBases();
    /// Spawns the side's general; nothing when the side has none.
    std::optional<UnitId> SpawnGeneral(Team team);
    /// Spawns the troop at `index` of the side's Units, paying its energy and starting its cooldown.
    /// The checks run in this order: index, energy, cooldown; a refusal changes nothing.
    SpawnAnswer SpawnUnit(std::int32_t index, Team team);
    /// For the developer panel: spawns Left's troop `index` into `team`, free of energy and cooldown
    /// and ready to act on its first pass.
    std::optional<UnitId> DebugSpawnUnit(std::int32_t index, Team team);

    /// Advances the battle by `deltaTimespan` and reports what happened. Throws SimulationError
    /// when the set-up is broken (see there).
    std::shared_ptr<const FrameData> Tick(Ticks deltaTimespan);

    /// Buys the side's next base level; its income and cap apply from the next tick.
    UpgradeAnswer Upgrade(Team team);
    /// Fires the side's general once its charge reaches unitSetup.Data.AttackCooldown: the runner
    /// passes the side's own general. Puts the general into Ability whatever its state, Dead
    /// included, and empties the charge.
    bool ActivateAbility(Team team, const UnitSpawnSetup& unitSetup);

    /// Troops with health above 0; bases and generals are not counted.
    [[nodiscard]] std::int32_t GetAllAliveUnitCount(Team team) const;
    /// The base's health in percent of its maximum, not clamped: below 0 once it fell.
    [[nodiscard]] double GetBaseHealthPercentage(Team team) const;
    /// Whether `team` has a general and some troop slot of `opponentTeam` lies within its attack
    /// range. A dead troop's slot counts until it is reused: the bot's timing of the ability was
    /// balanced with that.
    [[nodiscard]] bool IsAnyTroopInGeneralsRange(Team team, Team opponentTeam) const;
    [[nodiscard]] Setups GetSetups(Team team) const;
    /// Bases and generals start BaseOffset from their own end, troops TroopOffset; anything else 0.
    [[nodiscard]] double GetStartPosition(const UnitData& unitData, Team team) const;

private:
    // The simulation's tests place units and land single hits through this.
    friend struct SimulationProbe;

    TeamSetup* SideOf(Team team);
    [[nodiscard]] const TeamSetup* SideOf(Team team) const;
    [[nodiscard]] const PlayerGameData* InputOf(Team team) const;

    UnitId Spawn(TeamSetup& side, const UnitData& stats);
    void EarnEnergy(double dt);
    void UnitPass(TeamSetup& own, TeamSetup& enemy, double dt);
    void PickTargetAndAct(TeamSetup& own, Unit& unit, TeamSetup& enemy, double dt);
    Unit& GetTargetUnit(const Unit& picker, TeamSetup& enemy);
    void DealDamage(const Unit& attacker, TeamSetup& enemy);
    void ApplyDamage(TeamSetup& side, Unit& unit, double damage);
    void Report(const Unit& unit, UnitEvent::UnitAction action, double position, double destination);

    GameData _data;
    TeamSetup _left;
    TeamSetup _right;
    MonotonicClock _clock;
    // A tick gathers its events here and copies them into the frame at the end, so the frame's two
    // lists take one allocation each however many events the tick had.
    std::vector<UnitEvent> _unitEvents;
    std::vector<DamageEvent> _damageEvents;
};

} // namespace Shared::Simulation

/// Consistent with the aim's equality: all NaN meeting points hash alike, and so do 0 and -0.
template <>
struct std::hash<Shared::Simulation::Simulation::UnitTarget> {
    std::size_t operator()(const Shared::Simulation::Simulation::UnitTarget& aim) const noexcept {
        double point = aim.MeetingPoint;
        if (std::isnan(point)) point = std::numeric_limits<double>::quiet_NaN();
        if (point == 0) point = 0;
        const std::size_t target = std::hash<Shared::Simulation::Entities::UnitId>{}(aim.Target);
        return target * 31 ^ std::hash<double>{}(point);
    }
};

namespace mox::core {
template <>
inline constexpr auto EnumMembers<::Shared::Simulation::Simulation::UnitState> = [] {
    using S = ::Shared::Simulation::Simulation::UnitState;
    return std::array{EnumMember{S::None, "None"},           EnumMember{S::Spawning, "Spawning"},
                      EnumMember{S::Spawned, "Spawned"},     EnumMember{S::Moving, "Moving"},
                      EnumMember{S::Attacking, "Attacking"}, EnumMember{S::AttackCooldown, "AttackCooldown"},
                      EnumMember{S::Stunned, "Stunned"},     EnumMember{S::Dying, "Dying"},
                      EnumMember{S::Dead, "Dead"},           EnumMember{S::Ability, "Ability"}};
}();
} // namespace mox::core
