#pragma once
// Builders for small battles, a hand-driven cooldown clock and a probe that places units where a
// rule needs them, for the simulation's tests.
#include "battle/simulation/Simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Shared::Simulation {

using Entities::DamageEvent;
using Entities::FrameResult;
using Entities::SpawnResult;
using Entities::SpecialAbility;
using Entities::Targeting;
using Entities::Team;
using Entities::UnitData;
using Entities::UnitEvent;
using Entities::UnitId;
using Entities::UnitSpawnSetup;
using Shared::Entities::Game::UnitType;
using Action = UnitEvent::UnitAction;
using State = Simulation::UnitState;
using Frame = std::shared_ptr<const Simulation::FrameData>;

/// Reaches inside a Simulation: tests set positions and health, and land one hit at a time.
struct SimulationProbe {
    static Simulation::TeamSetup& Side(Simulation& simulation, Team team) { return *simulation.SideOf(team); }
    static Simulation::Unit& UnitOf(Simulation& simulation, UnitId id) {
        if (auto* side = simulation.SideOf(id.Team)) {
            for (auto& unit : side->Units)
                if (unit.UnitId == id) return unit;
        }
        ADD_FAILURE() << "no slot holds " << id.ToString();
        static Simulation::Unit nowhere;
        return nowhere;
    }
    /// One hit of `damage` on the unit, as an attack lands it; returns the unit events it reported.
    static std::vector<UnitEvent> Hit(Simulation& simulation, UnitId id, double damage) {
        simulation._unitEvents.clear();
        simulation.ApplyDamage(Side(simulation, id.Team), UnitOf(simulation, id), damage);
        return simulation._unitEvents;
    }
};

inline UnitData BaseStats(double health = 1000) {
    return {.UnitType = UnitType::Building,
            .MaxHealth = health,
            .TargetSelf = Targeting::Ground | Targeting::Building};
}

/// A plain melee troop: walks 2 per second, hits for 10 within 1, 100 health, acts at once.
inline UnitData TroopStats() {
    return {.UnitType = UnitType::Troop,
            .MovementSpeed = 2,
            .Damage = 10,
            .AttackRange = 1,
            .AttackCooldown = 1,
            .AttackAnimLength = 0.2,
            .EnergyCost = 10,
            .MaxHealth = 100,
            .SpawnCooldown = 0,
            .SpawnIdleTime = 0,
            .KickBackDistance = 1.5,
            .TargetSelf = Targeting::Ground | Targeting::Troops,
            .TargetAttack = Targeting::Ground | Targeting::Troops | Targeting::Building};
}

/// A general that charges in 1 second and hits everything within 5.
inline UnitData GeneralStats(SpecialAbility ability = SpecialAbility::Gunner) {
    return {.UnitType = UnitType::General,
            .Damage = 30,
            .AttackRange = 5,
            .AttackCooldown = 1,
            .AttackAnimLength = 0.2,
            .Ability = ability,
            .TargetAttack = Targeting::None};
}

/// A 40-long lane with bases at 4 and 36 and troop spawn points at 7 and 33; Left earns 5 a
/// second up to 100 and starts with 100. Right's troops cost nothing, as the bot's do.
inline Simulation::GameData Battle(std::vector<UnitData> leftDeck, std::vector<UnitData> rightDeck = {}) {
    Simulation::GameData data;
    data.Map = {.MapSize = 40, .BaseOffset = 4, .TroopOffset = 7};
    data.Left.Base = BaseStats();
    data.Left.Units = std::move(leftDeck);
    data.Left.Upgrades = {{0, 0, 5, 100}};
    data.Left.InitialEnergy = 100;
    data.Right.Base = BaseStats();
    data.Right.Units = std::move(rightDeck);
    for (auto& troop : data.Right.Units)
        troop.EnergyCost = 0;
    data.Right.Upgrades = {{0, 0, 1000, 1000}};
    return data;
}

/// A Simulation with a cooldown clock the test moves by hand; Step ticks and moves the clock alike.
struct TestBattle {
    Ticks Now{0};
    Simulation Sim;

    explicit TestBattle(Simulation::GameData data) : Sim(std::move(data), [this] { return Now; }) {}

    Frame Step(double seconds = 0.1) {
        const Ticks span{std::llround(seconds * 1e7)};
        Now += span;
        return Sim.Tick(span);
    }
    UnitId Spawn(std::int32_t index, Team team) {
        const auto answer = Sim.SpawnUnit(index, team);
        EXPECT_EQ(answer.Result, SpawnResult::Success);
        return answer.Unit;
    }
    Simulation::Unit& Unit(UnitId id) { return SimulationProbe::UnitOf(Sim, id); }
    Simulation::TeamSetup& Side(Team team) { return SimulationProbe::Side(Sim, team); }
};

inline std::vector<UnitEvent> EventsOf(const Frame& frame, UnitId id) {
    std::vector<UnitEvent> found;
    for (const auto& event : frame->UnitEvents)
        if (event.UnitId == id) found.push_back(event);
    return found;
}

inline std::vector<Action> ActionsOf(const Frame& frame, UnitId id) {
    std::vector<Action> found;
    for (const auto& event : EventsOf(frame, id))
        found.push_back(event.Action);
    return found;
}

} // namespace Shared::Simulation
