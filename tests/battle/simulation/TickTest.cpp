// The order of a tick, timers, the choice of target, walking and stopping, and the deciding frame.
#include "SimulationKit.h"

#include <algorithm>

namespace Shared::Simulation {
namespace {

// True when the frame holds a Movement or Attack event of this unit. Spawned does not count, so
// the waiting loop below runs on past the spawn tick.
bool Acted(const Frame& frame, UnitId id) {
    const auto actions = ActionsOf(frame, id);
    return std::any_of(actions.begin(), actions.end(),
                       [](Action a) { return a == Action::Movement || a == Action::Attack; });
}

// The tick that subtracts the last of the idle time does not act yet; the next one does. An idle
// time of 0.3 falls just below 0 after three subtractions of 0.1, so the troop acts in tick 4. At
// 1.0 the ten subtractions leave about 1.4e-16, tick 11 takes that below 0, and tick 12 acts.
TEST(SimulationTickTest, IdleTimeIsCountedDownBySubtractingEachTicksSpan) {
    struct Case {
        double idle;
        int tickOfFirstAction;
    };
    // Ten subtractions of 0.1 from 1.0 leave a tiny positive remainder, so that troop waits an
    // eleventh tick before it sees 0 or less.
    const Case cases[] = {{0, 1}, {0.3, 4}, {1.0, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idle);
        auto deck = std::vector{TroopStats()};
        deck[0].SpawnIdleTime = c.idle;
        TestBattle battle(Battle(deck));
        battle.Sim.SpawnBases();
        const auto troop = battle.Spawn(0, Team::Left);
        int acted = 0;
        // Ticks count from 1, so acted == 0 can stand for no action yet. The limit of 20 ends the
        // loop when the troop never acts, leaving 0 to fail the check.
        for (int tick = 1; tick <= 20 && acted == 0; ++tick) {
            const auto frame = battle.Step();
            if (tick == 1) EXPECT_EQ(ActionsOf(frame, troop).front(), Action::Spawned);
            if (Acted(frame, troop)) acted = tick;
        }
        EXPECT_EQ(acted, c.tickOfFirstAction);
    }
}

TEST(SimulationTickTest, ZeroSpanChangesNoTimerAndNoPosition) {
    auto deck = std::vector{TroopStats()};
    deck[0].SpawnIdleTime = 0.5;
    TestBattle battle(Battle(deck));
    battle.Sim.SpawnBases();
    const auto troop = battle.Spawn(0, Team::Left);
    battle.Step();
    // A copy, since auto drops the reference; auto& would compare the unit with itself. The tick
    // before it leaves part of the 0.5 wait still running.
    const auto before = battle.Unit(troop);
    battle.Step(0);
    EXPECT_EQ(battle.Unit(troop).StateTimeLeft, before.StateTimeLeft);
    EXPECT_EQ(battle.Unit(troop).Position, before.Position);
}

// A Left general that fires at once shows whom the target choice picks: the Ability event's
// destination is the chosen unit's position. Right's base stands at 36, its troop at 40 - offset.
TEST(SimulationTargetingTest, NearestTargetableEnemyWithTroopsWinningTiesOverTheBase) {
    struct Case {
        const char* name;
        Targeting attack;
        Targeting troopSelf;
        double troopOffset;
        double expected;
    };
    const auto all = Targeting::Ground | Targeting::Air | Targeting::Troops | Targeting::Building;
    const auto ground = Targeting::Ground | Targeting::Troops | Targeting::Building;
    // Distances run from the general at 4, so the base is 32 away. An offset of 4.5 puts the troop
    // at 35.5, which is 31.5 away and nearer. 3.995 puts it at 36.005, 0.005 farther than the base
    // yet still a tie, which the troop wins; 3.98 gives 36.02, too far behind to tie.
    const Case cases[] = {
        {"the nearer troop", all, Targeting::Ground, 4.5, 35.5},
        {"a troop 0.005 behind the base displaces it", all, Targeting::Ground, 3.995, 40 - 3.995},
        {"a troop 0.02 behind the base does not", all, Targeting::Ground, 3.98, 36},
        {"a flier is skipped without Air", ground, Targeting::Air, 4.5, 36},
        {"a troop of no category is open to all", Targeting::None, Targeting::None, 4.5, 35.5},
        {"nothing targetable falls back to the base", Targeting::None, Targeting::Ground, 4.5, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto troop = TroopStats();
        troop.TargetSelf = c.troopSelf;
        troop.SpawnIdleTime = 100;
        auto data = Battle({}, {troop});
        data.Map.TroopOffset = c.troopOffset;
        data.Left.General = GeneralStats();
        data.Left.General.AttackCooldown = 0.1;
        data.Left.General.TargetAttack = c.attack;
        TestBattle battle(data);
        battle.Sim.SpawnBases();
        const auto general = *battle.Sim.SpawnGeneral(Team::Left);
        battle.Spawn(0, Team::Right);
        // This tick has to come before the activation: its 0.1 s fill the 0.1 s cooldown. It also
        // uses up the general's Spawned event, so the next frame holds the Ability event alone.
        battle.Step();
        ASSERT_TRUE(battle.Sim.ActivateAbility(Team::Left, {.Data = data.Left.General}));
        const auto events = EventsOf(battle.Step(), general);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Action, Action::Ability);
        EXPECT_EQ(events[0].Position, 4);
        EXPECT_DOUBLE_EQ(events[0].Destination, c.expected);
    }
}

// Both Right troops spawn at the same point, so only the slot order can separate them. The Left
// troop has them 26 away (7 to 33), inside its range of 30, so it need not walk first.
TEST(SimulationTargetingTest, EqualDistancesGoToTheLowerSlotAndTheDeadAreSkipped) {
    for (const bool firstDead : {false, true}) {
        SCOPED_TRACE(firstDead ? "first dead" : "both alive");
        auto left = TroopStats();
        left.AttackRange = 30;
        auto right = TroopStats();
        right.SpawnIdleTime = 100;
        TestBattle battle(Battle({left}, {right}));
        battle.Sim.SpawnBases();
        const auto first = battle.Spawn(0, Team::Right);
        const auto second = battle.Spawn(0, Team::Right);
        // Setting the state by hand leaves the dead unit in its slot at the same distance, so the
        // choice has to skip it by state.
        if (firstDead) battle.Unit(first).State = State::Dead;
        battle.Spawn(0, Team::Left);

        std::vector<DamageEvent> hits;
        for (int tick = 0; tick < 10 && hits.empty(); ++tick)
            hits = battle.Step()->DamageEvents;
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].UnitId, firstDead ? second : first);
        EXPECT_EQ(hits[0].SourceUnitType, UnitType::Troop);
    }
}

// A mover with speed 30 and range 1 against a standing target 3 away, for one 0.1 s tick: a step
// of 3 is cut to the 2 still to cover only when the target's last destination lies on the mover's
// side of it. A standing target that never moved has destination 0; a reused slot keeps the old one.
TEST(SimulationMovementTest, StepIsCutAtRangeOnlyWhenTheTargetIsApproaching) {
    struct Case {
        const char* name;
        Team mover;
        double moverAt;
        double targetAt;
        double targetDestination;
        double expectedAt;
    };
    // Traced for the first two: Left at 7 has 3 to go less range 1, and destination 0 lies on its
    // side of 10, so the step is cut to 2 and ends at 9. For Right at 10 the same destination 0
    // lies beyond the target at 7, so the full 30 * 0.1 = 3 is walked, to 7.
    const Case cases[] = {
        {"Left towards a fresh Right troop stops at range", Team::Left, 7, 10, 0, 9},
        {"Right towards a fresh Left troop overshoots", Team::Right, 10, 7, 0, 7},
        {"Right towards a reused Left slot that last aimed right stops", Team::Right, 10, 7, 20, 8},
        {"Left towards a Right troop that last aimed right overshoots", Team::Left, 7, 10, 15, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mover = TroopStats();
        mover.MovementSpeed = 30;
        auto standing = TroopStats();
        standing.SpawnIdleTime = 100;
        const bool leftMoves = c.mover == Team::Left;
        TestBattle battle(leftMoves ? Battle({mover}, {standing}) : Battle({standing}, {mover}));
        battle.Sim.SpawnBases();
        const Team other = leftMoves ? Team::Right : Team::Left;
        const auto target = battle.Spawn(0, other);
        battle.Unit(target).Position = c.targetAt;
        battle.Unit(target).Destination = c.targetDestination;
        const auto moving = battle.Spawn(0, c.mover);
        battle.Unit(moving).Position = c.moverAt;

        const auto events = EventsOf(battle.Step(), moving);
        // Spawned, then Movement. The event carries where the walk starts and where it aims, so
        // its Position is still the old one; the length of the step shows only in the unit itself.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].Action, Action::Movement);
        EXPECT_EQ(events[1].Position, c.moverAt);
        EXPECT_EQ(events[1].Destination, c.targetAt);
        EXPECT_DOUBLE_EQ(battle.Unit(moving).Position, c.expectedAt);
    }
}

TEST(SimulationMovementTest, MeetsAnOncomingTroopWhereBothSpeedsCloseTheGap) {
    auto left = TroopStats(); // speed 2, range 1
    auto right = TroopStats();
    right.MovementSpeed = 3;
    TestBattle battle(Battle({left}, {right}));
    battle.Sim.SpawnBases();
    const auto oncoming = battle.Spawn(0, Team::Right);
    auto& r = battle.Unit(oncoming);
    // These lines make a freshly spawned troop look like one already walking left: Moving, with a
    // destination left of its position. The 15 itself does not enter the expected meeting point.
    r.State = State::Moving;
    r.Position = 20;
    r.Destination = 15;
    const auto troop = battle.Spawn(0, Team::Left);
    battle.Unit(troop).Position = 10;

    const auto events = EventsOf(battle.Step(), troop);
    ASSERT_EQ(events.size(), 2u);
    // The gap of 10 closes at 2 + 3 = 5 per second, so they meet after 2 s, 4 on from the Left
    // troop's start. Left acts before Right in a tick, so Right still stands at 20 when this is
    // worked out. One tick of 0.1 s then moves Left by 0.2.
    EXPECT_EQ(events[1].Destination, 14) << "10 + 2 * (10 / 5)";
    EXPECT_DOUBLE_EQ(battle.Unit(troop).Destination, 14);
    EXPECT_DOUBLE_EQ(battle.Unit(troop).Position, 10.2);
}

TEST(SimulationMovementTest, ReportsOneMovementForAWholeWalkAndStopsExactlyAtRange) {
    TestBattle battle(Battle({TroopStats()}));
    battle.Sim.SpawnBases();
    const auto troop = battle.Spawn(0, Team::Left);
    std::vector<UnitEvent> events;
    // The walk from 7 to 35 takes about 140 steps of 0.2, within the 200 allowed. Steps after the
    // first must add no further Movement while the destination stays the same.
    for (int tick = 0; tick < 200; ++tick) {
        const auto frame = battle.Step();
        for (const auto& e : EventsOf(frame, troop))
            events.push_back(e);
        if (!events.empty() && events.back().Action == Action::Attack) break;
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Action, Action::Spawned);
    EXPECT_EQ(events[1].Action, Action::Movement);
    EXPECT_EQ(events[1].Destination, 36);
    EXPECT_EQ(events[2].Action, Action::Attack);
    EXPECT_NEAR(events[2].Position, 35, 1e-9) << "the last step is cut at range";
    EXPECT_EQ(events[2].Destination, 36);
}

TEST(SimulationMovementTest, TurnsAtOnceToANearerEnemy) {
    auto right = TroopStats();
    right.SpawnIdleTime = 100;
    TestBattle battle(Battle({TroopStats()}, {right}));
    battle.Sim.SpawnBases();
    const auto troop = battle.Spawn(0, Team::Left);
    battle.Step();
    battle.Step();
    const auto enemy = battle.Spawn(0, Team::Right);
    const auto events = EventsOf(battle.Step(), troop);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Action, Action::Movement);
    // 40 - 7 = 33, the enemy's own position: it is waiting out its idle time, so there is no
    // meeting point to work out.
    EXPECT_EQ(events[0].Destination, 33);
    EXPECT_EQ(battle.Unit(troop).Target.Target, enemy);
}

TEST(SimulationMovementTest, NoTroopStopsBehindItsOwnBase) {
    auto archer = TroopStats();
    // Range 100 covers the whole map of 40, so the troop could fire from its spawn point at 2;
    // only the rule under test makes it walk first.
    archer.AttackRange = 100;
    auto data = Battle({archer});
    data.Map.TroopOffset = 2; // behind the base at 4
    TestBattle battle(data);
    battle.Sim.SpawnBases();
    const auto troop = battle.Spawn(0, Team::Left);
    std::vector<UnitEvent> events;
    for (int tick = 0; tick < 50; ++tick)
        for (const auto& e : EventsOf(battle.Step(), troop))
            events.push_back(e);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1].Action, Action::Movement);
    EXPECT_EQ(events[2].Action, Action::Attack);
    EXPECT_GT(events[2].Position, 4) << "in front of its base";
    EXPECT_LE(events[2].Position, 4.1);
}

// Left's hit fells the base and the tick stops there. The walker is in the air, so it is not
// chosen although it stands nearer than the base, which is 29 from the archer at 7.
TEST(SimulationTickTest, FallenRightBaseEndsTheTickBeforeRightActs) {
    auto archer = TroopStats();
    archer.AttackRange = 30;
    archer.Damage = 50;
    auto flier = TroopStats();
    flier.TargetSelf = Targeting::Air;
    flier.MovementSpeed = 1;
    TestBattle battle(Battle({archer}, {flier}));
    battle.Sim.SpawnBases();
    // Id 1 is the base's slot, and 50 health is exactly one hit of the archer.
    battle.Unit({Team::Right, 1}).Health = 50;
    battle.Spawn(0, Team::Left);
    const auto walker = battle.Spawn(0, Team::Right);

    Frame frame;
    double walkerWasAt = 0;
    for (int tick = 0; tick < 10; ++tick) {
        walkerWasAt = battle.Unit(walker).Position;
        frame = battle.Step();
        if (frame->FrameResult.EventType != FrameResult::Type::None) break;
    }
    EXPECT_EQ(frame->FrameResult.EventType, FrameResult::Type::LeftWin);
    ASSERT_EQ(frame->DamageEvents.size(), 1u);
    EXPECT_EQ(frame->DamageEvents[0].UnitId, (UnitId{Team::Right, 1}));
    EXPECT_TRUE(EventsOf(frame, walker).empty());
    // Moving shows that the walker was on its way in earlier ticks, so its standing still comes
    // from the early end and not from an idle wait.
    EXPECT_EQ(battle.Unit(walker).State, State::Moving);
    EXPECT_EQ(battle.Unit(walker).Position, walkerWasAt) << "Right does not move in the deciding tick";
}

// The mirror case: Left acts first, so the walker has taken its step by the time Right's hit
// lands. The archer's attack mask leaves out Air, so it passes over the walker and hits the base
// at 4.
TEST(SimulationTickTest, FallenLeftBaseIsARightWinAfterBothSidesActed) {
    auto archer = TroopStats();
    archer.AttackRange = 40;
    archer.Damage = 50;
    archer.TargetAttack = Targeting::Building | Targeting::Ground;
    auto walker = TroopStats();
    walker.TargetSelf = Targeting::Air;
    walker.MovementSpeed = 1;
    TestBattle battle(Battle({walker}, {archer}));
    battle.Sim.SpawnBases();
    battle.Unit({Team::Left, 1}).Health = 50;
    battle.Spawn(0, Team::Right);
    const auto left = battle.Spawn(0, Team::Left);

    Frame frame;
    double leftWasAt = 0;
    for (int tick = 0; tick < 10; ++tick) {
        leftWasAt = battle.Unit(left).Position;
        frame = battle.Step();
        if (frame->FrameResult.EventType != FrameResult::Type::None) break;
    }
    EXPECT_EQ(frame->FrameResult.EventType, FrameResult::Type::RightWin);
    EXPECT_DOUBLE_EQ(battle.Unit(left).Position, leftWasAt + 0.1) << "Left still walked";
}

} // namespace
} // namespace Shared::Simulation
