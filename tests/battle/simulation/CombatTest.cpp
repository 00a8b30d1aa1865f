// Hits and splash, stun and knock-back, death, energy, base levels and the general's ability.
#include "SimulationKit.h"

#include <optional>

namespace Shared::Simulation {
namespace {

// Keeps the order of the hits and any repeats, so comparing the result with a list checks who was
// struck, in what order and how often.
std::vector<UnitId> IdsOf(const std::vector<DamageEvent>& hits) {
    std::vector<UnitId> ids;
    for (const auto& hit : hits)
        ids.push_back(hit.UnitId);
    return ids;
}

// Each case lands its hits on one troop of 100 maximum health, whose stun thresholds sit at 66 and
// 33. In the first case health goes 100, 60, 30, 0: the first two hits each pass a threshold and
// the third kills.
TEST(SimulationStunTest, StunsOnlyWhenAHitCrossesAThresholdAndKillsAtZero) {
    struct Hit {
        double damage;
        // Empty when the hit must report no event at all; otherwise the single event it must
        // report.
        std::optional<Action> reported;
    };
    struct Case {
        const char* name;
        double startHealth;
        std::vector<Hit> hits;
    };
    // A stun needs health strictly above a threshold before the hit and strictly below it after.
    // From 70, a hit of 4 lands on 66 and stuns nobody, and the next hit of 10 starts on 66, not
    // above it, so that threshold passes without a stun. A single hit of 80 passes both
    // thresholds, yet reports one event.
    const Case cases[] = {
        {"two thresholds, then death", 100, {{40, Action::Stun}, {30, Action::Stun}, {30, Action::Death}}},
        {"landing on 0.66 is not crossing it", 70, {{4, std::nullopt}, {10, std::nullopt}}},
        {"landing on 0.33 is not crossing it", 50, {{17, std::nullopt}, {1, std::nullopt}}},
        {"both thresholds in one hit stun once", 100, {{80, Action::Stun}}},
        {"a hit below both thresholds", 30, {{5, std::nullopt}}},
        {"overkill", 100, {{500, Action::Death}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBattle battle(Battle({}, {TroopStats()}));
        battle.Sim.SpawnBases();
        const auto troop = battle.Spawn(0, Team::Right);
        // Set directly, so a case can begin between or below the thresholds with no earlier hits.
        // Maximum health stays 100, and the thresholds with it.
        battle.Unit(troop).Health = c.startHealth;
        for (const auto& hit : c.hits) {
            const auto events = SimulationProbe::Hit(battle.Sim, troop, hit.damage);
            if (!hit.reported) {
                EXPECT_TRUE(events.empty());
                continue;
            }
            // An ASSERT rather than an EXPECT, because the next line reads the first event and
            // must not run on an empty list.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].Action, *hit.reported);
            EXPECT_EQ(battle.Unit(troop).State,
                      *hit.reported == Action::Death ? State::Dead : State::Stunned);
        }
    }
}

// Both sides are run because the push has opposite signs: a Left troop goes from 7 down to 5.5, a
// Right one from 33 up to 34.5. The event has to carry the position after the push, matching the
// unit's own, with a destination of 0.
TEST(SimulationStunTest, KnocksBackTowardsTheUnitsOwnEnd) {
    for (const Team team : {Team::Left, Team::Right}) {
        SCOPED_TRACE(team == Team::Left ? "Left" : "Right");
        TestBattle battle(Battle({TroopStats()}, {TroopStats()}));
        battle.Sim.SpawnBases();
        const auto troop = battle.Spawn(0, team);
        battle.Unit(troop).State = State::Attacking;
        const auto events = SimulationProbe::Hit(battle.Sim, troop, 40);
        const double expected = team == Team::Left ? 7 - 1.5 : 33 + 1.5;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Position, expected);
        EXPECT_EQ(events[0].Destination, 0);
        EXPECT_EQ(battle.Unit(troop).Position, expected);
        EXPECT_EQ(battle.Unit(troop).State, State::Stunned) << "the attack is abandoned";
        EXPECT_EQ(battle.Unit(troop).StateTimeLeft, 1.5);
    }
}

// The hit of 400 takes the base from 1000 to 600, below 66 percent, and pushes it from 4 to 3. The
// general gets an event with the base's new position, listed after the base's own, but this is for
// show only: its stored position stays 4 and its state does not change.
TEST(SimulationStunTest, AStunnedBaseShakesItsGeneralWithIt) {
    auto data = Battle({});
    data.Left.Base.KickBackDistance = 1;
    data.Left.General = GeneralStats();
    TestBattle battle(data);
    const auto base = battle.Sim.SpawnBases().Left;
    const auto general = *battle.Sim.SpawnGeneral(Team::Left);
    const auto events = SimulationProbe::Hit(battle.Sim, base, 400);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (UnitEvent{base, Action::Stun, 3, 0}));
    EXPECT_EQ(events[1], (UnitEvent{general, Action::Stun, 3, 0}));
    EXPECT_EQ(battle.Unit(general).Position, 4);
    EXPECT_EQ(battle.Unit(general).State, State::Spawning);
}

// Checks the way out of a stun: the state runs down silently, then becomes Spawned, and only the
// tick after that chooses an action and reports it.
TEST(SimulationStunTest, AStunnedTroopWaitsItsStunOutThenPicksAgain) {
    auto right = TroopStats();
    right.SpawnIdleTime = 100;
    TestBattle battle(Battle({TroopStats()}, {right}));
    battle.Sim.SpawnBases();
    const auto troop = battle.Spawn(0, Team::Left);
    battle.Step();
    SimulationProbe::Hit(battle.Sim, troop, 40);
    int ticks = 0;
    // The limit of 30 ticks ends the loop if the troop never wakes, so the count below fails
    // instead of the test hanging.
    while (battle.Unit(troop).State == State::Stunned && ticks < 30) {
        EXPECT_TRUE(EventsOf(battle.Step(), troop).empty());
        ++ticks;
    }
    EXPECT_EQ(ticks, 16) << "15 ticks of 0.1 to use up 1.5 s, and one to wake";
    EXPECT_EQ(battle.Unit(troop).State, State::Spawned);
    const auto events = EventsOf(battle.Step(), troop);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Action, Action::Movement);
}

// A Left troop stands Attacking with its hit due; the next tick lands it.
UnitId ReadyHit(TestBattle& battle, UnitId target, double aoeRadius) {
    auto& attacker = battle.Unit(battle.Spawn(0, Team::Left));
    attacker.State = State::Attacking;
    attacker.StateTimeLeft = 0;
    attacker.AttackTarget = target;
    attacker.UnitData.AoeRadius = aoeRadius;
    return attacker.UnitId;
}

// The target stands at 20 with a radius of 2. Troops at 18.5 and 21.9 are inside; those at 18 and
// 22 are exactly 2 away and are spared. The base, moved to 21, is well inside but is not struck,
// since splash around a troop passes over buildings.
TEST(SimulationHitTest, SplashAroundAStruckTroopReachesOnlyLivingTroopsStrictlyInside) {
    auto right = TroopStats();
    // The long idle time keeps the Right troops where the test puts them during the tick that
    // lands the hit.
    right.SpawnIdleTime = 100;
    TestBattle battle(Battle({TroopStats()}, {right}));
    const auto base = battle.Sim.SpawnBases().Right;
    battle.Unit(base).Position = 21;
    std::vector<UnitId> troops;
    for (const double at : {22.0, 18.5, 20.0, 21.9, 20.5, 18.0}) {
        troops.push_back(battle.Spawn(0, Team::Right));
        battle.Unit(troops.back()).Position = at;
    }
    battle.Unit(troops[4]).Health = 0; // standing, but already spent
    ReadyHit(battle, troops[2], 2);

    const auto hits = battle.Step()->DamageEvents;
    EXPECT_EQ(IdsOf(hits), (std::vector{troops[2], troops[1], troops[3]}))
        << "the main hit first, then slot order";
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].DamageReceived, 10);
    EXPECT_EQ(hits[0].HealthNow, 90);
    // Splash deals half of the main hit: 5 out of 10.
    EXPECT_EQ(hits[1].DamageReceived, 5);
    EXPECT_EQ(hits[1].SourceUnitType, UnitType::Troop);
}

TEST(SimulationHitTest, SplashAroundAStruckBaseReachesItsGeneralToo) {
    auto data = Battle({TroopStats()}, {TroopStats()});
    data.Right.General = GeneralStats();
    // GeneralStats gives no maximum health, and splash skips units with no health left, so the
    // general needs some here to count as living.
    data.Right.General.MaxHealth = 50;
    data.Right.Units[0].SpawnIdleTime = 100;
    TestBattle battle(data);
    const auto base = battle.Sim.SpawnBases().Right;
    const auto general = *battle.Sim.SpawnGeneral(Team::Right);
    const auto near = battle.Spawn(0, Team::Right);
    battle.Unit(near).Position = 35;
    // Stands on the same spot as the living troop, 1 away from the base, so only its health of -1
    // can keep it out of the result.
    const auto spent = battle.Spawn(0, Team::Right);
    battle.Unit(spent).Position = 35;
    battle.Unit(spent).Health = -1;
    ReadyHit(battle, base, 2);
    EXPECT_EQ(IdsOf(battle.Step()->DamageEvents), (std::vector{base, general, near}));
}

// The neighbour is alive and only 0.3 from the target, far inside the radius of 2. The main hit
// still lands, but a target at a negative position spreads nothing.
TEST(SimulationHitTest, NoSplashAroundATargetStandingBelowZero) {
    TestBattle battle(Battle({TroopStats()}, {TroopStats()}));
    battle.Sim.SpawnBases();
    const auto target = battle.Spawn(0, Team::Right);
    const auto beside = battle.Spawn(0, Team::Right);
    battle.Unit(target).Position = -0.5;
    battle.Unit(beside).Position = -0.2;
    ReadyHit(battle, target, 2);
    EXPECT_EQ(IdsOf(battle.Step()->DamageEvents), std::vector{target});
}

// Two archers attack the same troop in step. The first hit of 10 uses up its last 10 health and
// splashes its neighbour; the second finds its target dead and deals nothing, not even splash. Had
// it landed, the same frame would list more than two hits.
TEST(SimulationHitTest, AHitOnATargetThatDiedMeanwhileIsLostSplashAndAll) {
    auto archer = TroopStats();
    // From 7 a range of 30 reaches to 37, so the archers can strike the troops at 33 without
    // walking.
    archer.AttackRange = 30;
    archer.AoeRadius = 5;
    auto right = TroopStats();
    right.SpawnIdleTime = 100;
    TestBattle battle(Battle({archer}, {right}));
    battle.Sim.SpawnBases();
    const auto doomed = battle.Spawn(0, Team::Right);
    const auto beside = battle.Spawn(0, Team::Right);
    battle.Unit(doomed).Health = 10;
    battle.Spawn(0, Team::Left);
    battle.Spawn(0, Team::Left);

    Frame frame;
    // Stops on the first frame with damage and keeps it for the checks below; ten ticks leave
    // ample room for the attack animation of 0.2 s.
    for (int tick = 0; tick < 10; ++tick) {
        frame = battle.Step();
        if (!frame->DamageEvents.empty()) break;
    }
    EXPECT_EQ(IdsOf(frame->DamageEvents), (std::vector{doomed, beside})) << "only the first archer's hit";
    EXPECT_EQ(battle.Unit(doomed).State, State::Dead);
    const auto deaths = EventsOf(frame, doomed);
    ASSERT_EQ(deaths.size(), 1u);
    // A death event carries 0 for both position and destination, not the place where the troop
    // fell.
    EXPECT_EQ(deaths[0], (UnitEvent{doomed, Action::Death, 0, 0}));
}

// A step is 0.1 s, so an income of 5 adds 0.5 a tick. The sum is then held between 0 and the cap:
// 99.9 becomes 100, not 100.4, and 2 with an income of -50 becomes 0, not -3.
TEST(SimulationEnergyTest, OnlyLeftEarnsWithinItsLevelsCap) {
    struct Case {
        const char* name;
        std::int32_t income;
        double start;
        int ticks;
        double expected;
        std::int32_t reported;
    };
    const Case cases[] = {
        {"half a point a tick", 5, 0, 1, 0.5, 0},   {"reported truncated", 5, 0, 3, 1.5, 1},
        {"stops at the cap", 5, 99.9, 1, 100, 100}, {"above the cap is cut back", 5, 150, 1, 100, 100},
        {"never below 0", -50, 2, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Battle({});
        // The columns are level, cost, income per second and energy cap.
        data.Left.Upgrades = {{0, 0, c.income, 100}};
        TestBattle battle(data);
        battle.Side(Team::Left).Energy = c.start;
        Frame frame;
        for (int i = 0; i < c.ticks; ++i)
            frame = battle.Step();
        EXPECT_DOUBLE_EQ(battle.Side(Team::Left).Energy, c.expected);
        EXPECT_EQ(frame->LeftEnergy, c.reported);
        // Right's own row lists an income of 1000 and a cap of 1000. Staying at 5000 shows that
        // neither is applied to it.
        EXPECT_EQ(frame->RightEnergy, 5000);
    }
}

TEST(SimulationEnergyTest, ABrokenSetUpStopsTheTick) {
    // Takes a change to make to a sound set-up, then runs it through one tick of 0.1 s. The change
    // must take its argument by reference, or it would edit a copy and the battle would run on
    // sound data.
    const auto broken = [](auto change) {
        auto data = Battle({});
        data.Left.General = GeneralStats();
        change(data);
        TestBattle battle(data);
        battle.Sim.SpawnBases();
        battle.Sim.SpawnGeneral(Team::Left);
        return battle.Sim.Tick(Ticks{1'000'000});
    };
    EXPECT_THROW(broken([](auto& d) { d.Left.Upgrades.clear(); }), SimulationError);
    // The only row is for level 0, so levels 1 and -1 have no income or cap to read.
    EXPECT_THROW(broken([](auto& d) { d.Left.InitialBaseLevel = 1; }), SimulationError);
    EXPECT_THROW(broken([](auto& d) { d.Left.InitialBaseLevel = -1; }), SimulationError);
    EXPECT_THROW(broken([](auto& d) { d.Left.Upgrades[0].EnergyMaxCount = -1; }), SimulationError);
    EXPECT_THROW(broken([](auto& d) { d.Left.General.AttackCooldown = -1; }), SimulationError);
    EXPECT_NO_THROW(broken([](auto& d) { d.Right.Upgrades.clear(); })) << "Right earns nothing";
}

// The checks run in a fixed order: side, then level limit, then price. A level 1 side at its limit
// with no energy therefore hears Max, not NotEnoughFunds. Any refusal leaves the energy alone and
// gives a new level of 0, even for a side already at level 1 or 2.
TEST(SimulationUpgradeTest, BuysTheNextLevelWhenAllowedAndPaidFor) {
    struct Case {
        const char* name;
        Team team;
        double energy;
        std::int32_t level;
        std::int32_t maxLevel;
        BaseUpgradeResult expected;
        std::int32_t newLevel;
        double energyAfter;
    };
    // Levels 0, 1 and 2 cost 0, 20 and 40.
    const Case cases[] = {
        {"exactly the cost", Team::Left, 20, 0, 5, BaseUpgradeResult::Success, 1, 0},
        {"short of it", Team::Left, 19.5, 0, 5, BaseUpgradeResult::NotEnoughFunds, 0, 19.5},
        {"the research limit", Team::Left, 100, 1, 1, BaseUpgradeResult::Max, 0, 100},
        {"the last listed level", Team::Left, 100, 2, 5, BaseUpgradeResult::Max, 0, 100},
        {"the limit before the price", Team::Left, 0, 1, 1, BaseUpgradeResult::Max, 0, 0},
        {"the opponent", Team::Right, 100, 0, 0, BaseUpgradeResult::Max, 0, 100},
        {"no side", Team::None, 100, 0, 5, BaseUpgradeResult::None, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Battle({});
        data.Left.Upgrades = {{0, 0, 5, 100}, {1, 20, 10, 200}, {2, 40, 20, 300}};
        data.Left.MaxBaseLevel = c.maxLevel;
        data.Left.InitialBaseLevel = c.level;
        TestBattle battle(data);
        // Side dereferences the pointer it looks up, so Team::None must not reach it. That case
        // watches Left's energy instead, to show that nothing was spent.
        auto& side = battle.Side(c.team == Team::Right ? Team::Right : Team::Left);
        side.Energy = c.energy;
        const auto answer = battle.Sim.Upgrade(c.team);
        EXPECT_EQ(answer.Result, c.expected);
        EXPECT_EQ(answer.NewLevel, c.newLevel);
        EXPECT_DOUBLE_EQ(side.Energy, c.energyAfter);
    }
}

// Buying level 1 takes all 20 energy. The next tick adds 10 * 0.1 = 1; the old level's income
// would have given 0.5.
TEST(SimulationUpgradeTest, TheNewLevelsIncomeAppliesFromTheNextTick) {
    auto data = Battle({});
    data.Left.Upgrades = {{0, 0, 5, 100}, {1, 20, 10, 200}};
    data.Left.MaxBaseLevel = 1;
    TestBattle battle(data);
    battle.Side(Team::Left).Energy = 20;
    ASSERT_EQ(battle.Sim.Upgrade(Team::Left).Result, BaseUpgradeResult::Success);
    battle.Step();
    EXPECT_DOUBLE_EQ(battle.Side(Team::Left).Energy, 1);
}

TEST(SimulationAbilityTest, ChargesEveryPassUpToTheGeneralsChargeTimeDeadOrAlive) {
    auto data = Battle({});
    data.Left.General = GeneralStats(); // charges in 1 s
    TestBattle battle(data);
    battle.Sim.SpawnBases();
    const auto general = *battle.Sim.SpawnGeneral(Team::Left);
    const UnitSpawnSetup setup{.Data = data.Left.General};

    battle.Step();
    battle.Step();
    // Three additions of 0.1 do not give exactly 0.3 in floating point, hence the tolerant
    // comparison. The check of the full charge further down can be exact, as the value is held at
    // the limit.
    EXPECT_DOUBLE_EQ(battle.Step()->LeftSpecial, 0.3);
    battle.Unit(general).State = State::Dead;
    // Brings the count to nine ticks, a charge of 0.9, just short of the 1 needed.
    for (int i = 0; i < 6; ++i)
        battle.Step();
    EXPECT_FALSE(battle.Sim.ActivateAbility(Team::Left, setup)) << "not full yet";
    for (int i = 0; i < 10; ++i)
        battle.Step();
    EXPECT_EQ(battle.Step()->LeftSpecial, 1) << "held at the charge time";
    EXPECT_EQ(battle.Step()->RightSpecial, 0) << "Right has no general";

    EXPECT_TRUE(battle.Sim.ActivateAbility(Team::Left, setup)) << "a full charge, even for a dead general";
    EXPECT_EQ(battle.Side(Team::Left).SpecialAbility, 0);
    EXPECT_EQ(battle.Unit(general).State, State::Ability);
    EXPECT_FALSE(battle.Sim.ActivateAbility(Team::Left, setup)) << "spent";
    EXPECT_FALSE(battle.Sim.ActivateAbility(Team::Right, UnitSpawnSetup{})) << "no general to fire";
    EXPECT_FALSE(battle.Sim.ActivateAbility(Team::None, UnitSpawnSetup{}));
}

// Unlike splash, the ability includes its edge and reaches both ways. From 4 with a range of 5 it
// strikes the troops at 8, 9 and -1, and misses the one at 9.5. The enemy general at 6 and the
// dead troop, also at 6, are in range but skipped.
TEST(SimulationAbilityTest, AGunnerHitsEveryEnemyButGeneralsAndTheDeadAroundItself) {
    auto data = Battle({}, {TroopStats()});
    data.Left.General = GeneralStats(); // at 4: damage 30 within 5
    data.Right.General = GeneralStats();
    // Makes the enemy general a ground target like the troops, so it is not passed over merely for
    // having no target flags.
    data.Right.General.TargetSelf = Targeting::Ground;
    data.Right.Units[0].SpawnIdleTime = 100;
    TestBattle battle(data);
    battle.Sim.SpawnBases();
    const auto general = *battle.Sim.SpawnGeneral(Team::Left);
    const auto enemyGeneral = *battle.Sim.SpawnGeneral(Team::Right);
    battle.Unit(enemyGeneral).Position = 6;
    std::vector<UnitId> troops;
    for (const double at : {8.0, 9.0, 9.5, 6.0, -1.0}) {
        troops.push_back(battle.Spawn(0, Team::Right));
        battle.Unit(troops.back()).Position = at;
    }
    battle.Unit(troops[3]).State = State::Dead;
    // Fills the charge by hand instead of running a second of ticks.
    battle.Side(Team::Left).SpecialAbility = 1;
    ASSERT_TRUE(battle.Sim.ActivateAbility(Team::Left, {.Data = data.Left.General}));

    // Activation only sets the state. The next tick reports the event and starts the attack, and
    // the damage follows some ticks later.
    const auto fired = EventsOf(battle.Step(), general);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Action, Action::Ability);
    EXPECT_EQ(fired[0].Position, 4);
    EXPECT_EQ(fired[0].Destination, 36) << "no TargetAttack: it aims at the base";
    EXPECT_EQ(battle.Unit(general).State, State::Attacking);

    std::vector<DamageEvent> hits;
    for (int tick = 0; tick < 5 && hits.empty(); ++tick)
        hits = battle.Step()->DamageEvents;
    EXPECT_EQ(IdsOf(hits), (std::vector{troops[0], troops[1], troops[4]}));
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.SourceUnitType, UnitType::General);
        EXPECT_EQ(hit.DamageReceived, 30);
    }
    EXPECT_EQ(battle.Unit(general).State, State::AttackCooldown);
    const double resting = battle.Unit(general).StateTimeLeft;
    // Twenty ticks are 2 s, twice the general's cooldown of 1 s. The time left must not move at
    // all, so the rest cannot run out by itself.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(EventsOf(battle.Step(), general).empty());
    EXPECT_EQ(battle.Unit(general).State, State::AttackCooldown) << "rests until fired again";
    EXPECT_EQ(battle.Unit(general).StateTimeLeft, resting);
}

// The enemy troop stands 1 away, well within range, and idles throughout, so any damage event
// could come only from the general. Activation succeeds and empties the charge, but the general
// then stays in the Ability state with no event and no hit.
TEST(SimulationAbilityTest, APuncherSpendsItsChargeAndHitsNothing) {
    auto data = Battle({}, {TroopStats()});
    data.Left.General = GeneralStats(SpecialAbility::Puncher);
    data.Right.Units[0].SpawnIdleTime = 100;
    TestBattle battle(data);
    battle.Sim.SpawnBases();
    const auto general = *battle.Sim.SpawnGeneral(Team::Left);
    battle.Unit(battle.Spawn(0, Team::Right)).Position = 5;
    battle.Side(Team::Left).SpecialAbility = 1;
    ASSERT_TRUE(battle.Sim.ActivateAbility(Team::Left, {.Data = data.Left.General}));
    EXPECT_EQ(battle.Side(Team::Left).SpecialAbility, 0);
    for (int i = 0; i < 10; ++i) {
        const auto frame = battle.Step();
        EXPECT_TRUE(frame->DamageEvents.empty());
        EXPECT_TRUE(EventsOf(frame, general).empty());
    }
    EXPECT_EQ(battle.Unit(general).State, State::Ability);
}

} // namespace
} // namespace Shared::Simulation
