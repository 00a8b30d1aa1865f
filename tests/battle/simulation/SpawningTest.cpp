// Spawning from a deck, its answers and cooldowns, slots and their reuse, and the queries.
#include "SimulationKit.h"

#include <limits>

namespace Shared::Simulation {
namespace {

// When several reasons to refuse apply, the first in the order index, energy, cooldown is the
// answer: with 5 energy and the slot on cooldown, a troop costing 10 gives NotEnoughResources. An
// unknown side answers Error, as a bad index does.
TEST(SimulationSpawnTest, AnswersInOrderIndexEnergyCooldownAndRefusalsChangeNothing) {
    struct Case {
        const char* name;
        double energy;
        std::int32_t index;
        Team team;
        bool slotOnCooldown;
        SpawnResult expected;
        double energyAfter;
    };
    // The deck has two troops, so 2 is the first index past its end. The negative and the largest
    // index check the bounds at both extremes.
    const Case cases[] = {
        {.name = "spends exactly what it has",
         .energy = 10,
         .index = 0,
         .team = Team::Left,
         .slotOnCooldown = false,
         .expected = SpawnResult::Success,
         .energyAfter = 0},
        {.name = "one short",
         .energy = 9.99,
         .index = 0,
         .team = Team::Left,
         .slotOnCooldown = false,
         .expected = SpawnResult::NotEnoughResources,
         .energyAfter = 9.99},
        {.name = "energy before cooldown",
         .energy = 5,
         .index = 0,
         .team = Team::Left,
         .slotOnCooldown = true,
         .expected = SpawnResult::NotEnoughResources,
         .energyAfter = 5},
        {.name = "on cooldown",
         .energy = 50,
         .index = 0,
         .team = Team::Left,
         .slotOnCooldown = true,
         .expected = SpawnResult::OnCooldown,
         .energyAfter = 50},
        {.name = "index past the deck",
         .energy = 50,
         .index = 2,
         .team = Team::Left,
         .slotOnCooldown = false,
         .expected = SpawnResult::Error,
         .energyAfter = 50},
        {.name = "negative index",
         .energy = 50,
         .index = -1,
         .team = Team::Left,
         .slotOnCooldown = false,
         .expected = SpawnResult::Error,
         .energyAfter = 50},
        {.name = "largest index",
         .energy = 50,
         .index = std::numeric_limits<std::int32_t>::max(),
         .team = Team::Left,
         .slotOnCooldown = false,
         .expected = SpawnResult::Error,
         .energyAfter = 50},
        {.name = "no side",
         .energy = 50,
         .index = 0,
         .team = Team::None,
         .slotOnCooldown = false,
         .expected = SpawnResult::Error,
         .energyAfter = 50},
        {.name = "not a side",
         .energy = 50,
         .index = 0,
         .team = static_cast<Team>(7),
         .slotOnCooldown = false,
         .expected = SpawnResult::Error,
         .energyAfter = 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto deck = std::vector{TroopStats(), TroopStats()};
        deck[0].SpawnCooldown = 5;
        TestBattle battle(Battle(deck));
        battle.Sim.SpawnBases();
        auto& left = battle.Side(Team::Left);
        // A real spawn puts the slot on its 5 s cooldown. It needs 10 energy to succeed, and the
        // case's own energy is set only afterwards. The clock is never moved, so the cooldown
        // cannot end during the case.
        if (c.slotOnCooldown) {
            left.Energy = 10;
            battle.Spawn(0, Team::Left);
        }
        left.Energy = c.energy;
        // Taken after the optional first spawn, so that the comparison covers only the call under
        // test.
        const auto slotsBefore = left.MaxCount;
        const auto idBefore = left.CurrentUnitId;

        const auto answer = battle.Sim.SpawnUnit(c.index, c.team);

        EXPECT_EQ(answer.Result, c.expected);
        EXPECT_EQ(answer.Succeeded(), c.expected == SpawnResult::Success);
        EXPECT_DOUBLE_EQ(left.Energy, c.energyAfter);
        if (answer.Succeeded()) {
            // CurrentUnitId holds the last id given out, so a new unit gets the next one. A
            // refusal must not use up an id.
            EXPECT_EQ(answer.Unit, (UnitId{Team::Left, idBefore + 1}));
        } else {
            EXPECT_EQ(answer.Unit, UnitId{});
            EXPECT_EQ(left.MaxCount, slotsBefore);
            EXPECT_EQ(left.CurrentUnitId, idBefore);
        }
    }
}

// The clock counts 10,000,000 ticks to the second, so the 2 s cooldown lasts 20,000,000. Both
// troops are free, which leaves the cooldown as the only thing that can refuse a spawn.
TEST(SimulationSpawnTest, CooldownRunsOnTheGivenClockAlsoWhileNoTickRuns) {
    auto deck = std::vector{TroopStats(), TroopStats()};
    deck[0].SpawnCooldown = 2;
    deck[0].EnergyCost = 0;
    deck[1].EnergyCost = 0;
    TestBattle battle(Battle(deck));
    battle.Sim.SpawnBases();
    // Starting away from zero shows that the cooldown is counted from the moment of the spawn and
    // not from the start of the clock.
    battle.Now = Ticks{123'456'789};
    battle.Spawn(0, Team::Left);

    // Ticks do not wind the cooldown: only the clock does.
    for (int i = 0; i < 30; ++i)
        battle.Sim.Tick(Ticks{1'000'000});
    EXPECT_EQ(battle.Sim.SpawnUnit(0, Team::Left).Result, SpawnResult::OnCooldown);
    EXPECT_EQ(battle.Sim.SpawnUnit(1, Team::Left).Result, SpawnResult::Success) << "another slot is free";

    // A pause: the clock runs on with no tick at all.
    battle.Now += Ticks{19'999'999};
    // One clock tick short of the 2 s, so the slot is still locked; the next single tick frees it.
    EXPECT_EQ(battle.Sim.SpawnUnit(0, Team::Left).Result, SpawnResult::OnCooldown);
    battle.Now += Ticks{1};
    EXPECT_EQ(battle.Sim.SpawnUnit(0, Team::Left).Result, SpawnResult::Success) << "free at exactly 2 s";
    // The spawn just above started a new cooldown at the current time.
    EXPECT_EQ(battle.Sim.SpawnUnit(0, Team::Left).Result, SpawnResult::OnCooldown);
}

// Adding a long cooldown to a clock near its maximum would overflow, and converting infinity or
// NaN to an integer is undefined in C++. Huge and infinite values must therefore still lock the
// slot, while NaN and negative ones must leave it free.
TEST(SimulationSpawnTest, ExtremeCooldownsNeitherOverflowNorLock) {
    struct Case {
        const char* name;
        double cooldown;
        bool lockedAtEndOfTime;
    };
    const Case cases[] = {
        {"beyond the clock's range", 1e300, true},
        {"infinite", std::numeric_limits<double>::infinity(), true},
        {"NaN counts as none", std::numeric_limits<double>::quiet_NaN(), false},
        {"negative counts as none", -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto deck = std::vector{TroopStats()};
        deck[0].SpawnCooldown = c.cooldown;
        deck[0].EnergyCost = 0;
        TestBattle battle(Battle(deck));
        // The clock stands 10 ticks from its end at the spawn and 1 tick from it at the second
        // try. Just 9 ticks pass, so any real cooldown is still running, and only one treated as
        // none lets the second troop out.
        battle.Now = Ticks::max() - Ticks{10};
        battle.Spawn(0, Team::Left);
        battle.Now = Ticks::max() - Ticks{1};
        EXPECT_EQ(battle.Sim.SpawnUnit(0, Team::Left).Result,
                  c.lockedAtEndOfTime ? SpawnResult::OnCooldown : SpawnResult::Success);
    }
}

// Right's places mirror Left's on the 40-long map: 40 - 4 = 36 for base and general, 40 - 7 = 33
// for troops. A unit of no known type, or no side, gets 0.
TEST(SimulationSpawnTest, StartPositionsByTypeAndSide) {
    TestBattle battle(Battle({TroopStats()}));
    const auto& sim = battle.Sim;
    EXPECT_EQ(sim.GetStartPosition(BaseStats(), Team::Left), 4);
    EXPECT_EQ(sim.GetStartPosition(GeneralStats(), Team::Left), 4);
    EXPECT_EQ(sim.GetStartPosition(TroopStats(), Team::Left), 7);
    EXPECT_EQ(sim.GetStartPosition(BaseStats(), Team::Right), 36);
    EXPECT_EQ(sim.GetStartPosition(GeneralStats(), Team::Right), 36);
    EXPECT_EQ(sim.GetStartPosition(TroopStats(), Team::Right), 33);
    EXPECT_EQ(sim.GetStartPosition(UnitData{}, Team::Right), 0);
    EXPECT_EQ(sim.GetStartPosition(TroopStats(), Team::None), 0);
}

// Ids start at 1 on each side separately, so both bases have id 1 and only the team tells them
// apart. Slots count from 0, which puts the general with id 2 in slot 1. Spawn the bases first, as
// this numbering depends on it.
TEST(SimulationSpawnTest, BasesAndGeneralsTakeTheFirstSlotsAndIds) {
    auto data = Battle({TroopStats()});
    data.Left.General = GeneralStats();
    TestBattle battle(data);
    const auto bases = battle.Sim.SpawnBases();
    EXPECT_EQ(bases.Left, (UnitId{Team::Left, 1}));
    EXPECT_EQ(bases.Right, (UnitId{Team::Right, 1}));
    EXPECT_EQ(battle.Sim.SpawnGeneral(Team::Left), (UnitId{Team::Left, 2}));
    EXPECT_EQ(battle.Sim.SpawnGeneral(Team::Right), std::nullopt) << "Right has no general";
    EXPECT_EQ(battle.Sim.SpawnGeneral(Team::None), std::nullopt);

    const auto& general = battle.Unit({Team::Left, 2});
    EXPECT_EQ(general.State, State::Spawning);
    EXPECT_EQ(general.Position, 4);
    EXPECT_EQ(battle.Side(Team::Left).GetGeneralIndex(), 1);
    EXPECT_EQ(battle.Side(Team::Right).GetGeneralIndex(), std::nullopt);
}

// The base and 19 troops fill the 20 slots a side starts with. The next unit takes a dead unit's
// slot if there is one; otherwise the array grows to 40 and the unit goes into slot 20.
TEST(SimulationSpawnTest, TwentyFirstUnitReusesTheFirstDeadSlotOrDoublesTheArray) {
    for (const bool oneDead : {false, true}) {
        SCOPED_TRACE(oneDead ? "a dead slot to reuse" : "no dead slot");
        auto deck = std::vector{TroopStats()};
        deck[0].EnergyCost = 0;
        TestBattle battle(Battle(deck));
        battle.Sim.SpawnBases();
        std::vector<UnitId> ids;
        for (int i = 0; i < 19; ++i)
            ids.push_back(battle.Spawn(0, Team::Left));
        if (oneDead) {
            // The base has slot 0, so ids[6] is in slot 7 and ids[4] in slot 5. The later slot is
            // marked first to show that the lowest dead slot is reused, not the one that died
            // earliest.
            battle.Unit(ids[6]).State = State::Dead;
            battle.Unit(ids[4]).State = State::Dead;
        }
        const auto id = battle.Spawn(0, Team::Left);

        const auto& side = battle.Side(Team::Left);
        EXPECT_EQ(id.Id, 21) << "ids keep counting";
        EXPECT_EQ(side.Units.size(), oneDead ? 20u : 40u);
        // MaxCount counts the slots in use so far, not the size of the array: it stays at 20 on
        // reuse and becomes 21 after growth, although 40 slots exist.
        EXPECT_EQ(side.MaxCount, oneDead ? 20 : 21);
        EXPECT_EQ(side.Units[oneDead ? 5 : 20].UnitId, id);
    }
}

// A new unit in a used slot gets fresh health, position and state, but its Destination is left
// over from the unit before it. Code that reads Destination before the new unit has picked a
// target sees that old value.
TEST(SimulationSpawnTest, ReusedSlotKeepsItsLastOccupantsDestination) {
    auto deck = std::vector{TroopStats()};
    deck[0].EnergyCost = 0;
    TestBattle battle(Battle(deck));
    battle.Sim.SpawnBases();
    const auto first = battle.Spawn(0, Team::Left);
    battle.Step(); // walks towards the Right base
    // Copied out now, because the slot takes the new unit's id on reuse and the first troop can
    // then no longer be looked up.
    const double destination = battle.Unit(first).Destination;
    ASSERT_EQ(destination, 36);
    battle.Unit(first).State = State::Dead;

    const auto second = battle.Spawn(0, Team::Left);
    const auto& slot = battle.Unit(second);
    EXPECT_EQ(battle.Side(Team::Left).Units[1].UnitId, second) << "the first troop's slot";
    EXPECT_EQ(slot.Destination, destination);
    EXPECT_EQ(slot.Health, 100);
    EXPECT_EQ(slot.Position, 7);
    EXPECT_EQ(slot.State, State::Spawning);
}

// Right's deck is empty here, so a troop appearing on Right can come only from Left's deck. The
// idle time of 3 s and the cooldown of 9 s are set so that skipping them shows: the troop has no
// time left to wait, and two Left spawns follow each other at once.
TEST(SimulationSpawnTest, DebugSpawnPutsLeftsTroopOnEitherSideReadyToActAndRefusesBadInput) {
    auto deck = std::vector{TroopStats()};
    deck[0].SpawnIdleTime = 3;
    deck[0].SpawnCooldown = 9;
    TestBattle battle(Battle(deck, {}));
    battle.Sim.SpawnBases();
    const double energy = battle.Side(Team::Left).Energy;

    const auto right = battle.Sim.DebugSpawnUnit(0, Team::Right);
    ASSERT_TRUE(right);
    EXPECT_EQ(battle.Unit(*right).Position, 33);
    EXPECT_EQ(battle.Unit(*right).StateTimeLeft, 0);
    EXPECT_TRUE(battle.Sim.DebugSpawnUnit(0, Team::Left)) << "no cooldown";
    EXPECT_TRUE(battle.Sim.DebugSpawnUnit(0, Team::Left));
    EXPECT_EQ(battle.Side(Team::Left).Energy, energy) << "no energy spent";

    // Recorded after the successful spawns, so the checks at the end show that the refused ones
    // took neither a slot nor an id.
    const auto leftSlots = battle.Side(Team::Left).MaxCount;
    const auto rightIds = battle.Side(Team::Right).CurrentUnitId;
    // The deck has a single troop, which makes 1 the first index past its end.
    for (const auto index : {-1, 1, std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(battle.Sim.DebugSpawnUnit(index, Team::Right), std::nullopt) << index;
    EXPECT_EQ(battle.Sim.DebugSpawnUnit(0, Team::None), std::nullopt);
    EXPECT_EQ(battle.Sim.DebugSpawnUnit(0, static_cast<Team>(-3)), std::nullopt);
    EXPECT_EQ(battle.Side(Team::Left).MaxCount, leftSlots);
    EXPECT_EQ(battle.Side(Team::Right).CurrentUnitId, rightIds);
}

// Left holds a base, a general and three troops, one of them with no health, and the answer is 2:
// buildings and generals are left out. Health decides here, since the spent troop was never put in
// the Dead state.
TEST(SimulationQueryTest, CountsLivingTroopsOnly) {
    auto data = Battle({TroopStats()}, {TroopStats()});
    data.Left.General = GeneralStats();
    data.Left.Units[0].EnergyCost = 0;
    TestBattle battle(data);
    battle.Sim.SpawnBases();
    battle.Sim.SpawnGeneral(Team::Left);
    const auto a = battle.Spawn(0, Team::Left);
    battle.Spawn(0, Team::Left);
    battle.Spawn(0, Team::Left);
    battle.Spawn(0, Team::Right);
    battle.Unit(a).Health = 0;

    EXPECT_EQ(battle.Sim.GetAllAliveUnitCount(Team::Left), 2);
    EXPECT_EQ(battle.Sim.GetAllAliveUnitCount(Team::Right), 1);
    EXPECT_EQ(battle.Sim.GetAllAliveUnitCount(Team::None), 0);
}

// With 1000 maximum health, -250 gives -25. A caller that shows this as a bar has to limit it to
// the range 0 to 100 itself. No side gives 0, the same answer as a base with exactly no health.
TEST(SimulationQueryTest, BaseHealthPercentageIsNotClamped) {
    TestBattle battle(Battle({}));
    battle.Sim.SpawnBases();
    EXPECT_EQ(battle.Sim.GetBaseHealthPercentage(Team::Right), 100);
    battle.Unit({Team::Right, 1}).Health = -250;
    EXPECT_EQ(battle.Sim.GetBaseHealthPercentage(Team::Right), -25);
    EXPECT_EQ(battle.Sim.GetBaseHealthPercentage(Team::None), 0);
}

// The first team owns the general, the second the troops. The range includes its edge: from 4 with
// a range of 5, a troop at 9 counts and one at 9.0001 does not. A true answer does not promise a
// living target, because a dead troop counts until its slot is reused.
TEST(SimulationQueryTest, TroopInGeneralsRangeCountsDeadTroopsAndNeedsAGeneral) {
    struct Case {
        const char* name;
        double troopPosition;
        bool troopDead;
        bool hasGeneral;
        bool expected;
    };
    const Case cases[] = {
        {"at the edge of the range", 9, false, true, true},
        {"just outside", 9.0001, false, true, false},
        {"a dead troop's slot still counts", 6, true, true, true},
        {"no general", 6, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Battle({}, {TroopStats()});
        if (c.hasGeneral) data.Left.General = GeneralStats(); // at 4, range 5
        TestBattle battle(data);
        battle.Sim.SpawnBases();
        // Spawns nothing in the case without a general, and the query must then answer false even
        // with a troop nearby.
        battle.Sim.SpawnGeneral(Team::Left);
        const auto troop = battle.Spawn(0, Team::Right);
        battle.Unit(troop).Position = c.troopPosition;
        if (c.troopDead) {
            battle.Unit(troop).State = State::Dead;
            battle.Unit(troop).Health = -5;
        }
        EXPECT_EQ(battle.Sim.IsAnyTroopInGeneralsRange(Team::Left, Team::Right), c.expected);
        EXPECT_FALSE(battle.Sim.IsAnyTroopInGeneralsRange(Team::Left, Team::None));
        EXPECT_FALSE(battle.Sim.IsAnyTroopInGeneralsRange(Team::None, Team::Right));
    }
}

// The state keeps one NextSpawn entry for each troop in the deck. For anything but Left or Right
// both pointers are null, so callers must check them before use.
TEST(SimulationQueryTest, SetupsExistOnlyForTheTwoSides) {
    TestBattle battle(Battle({TroopStats()}));
    const auto left = battle.Sim.GetSetups(Team::Left);
    ASSERT_NE(left.Data, nullptr);
    ASSERT_NE(left.State, nullptr);
    EXPECT_EQ(left.Data->Units.size(), 1u);
    EXPECT_EQ(left.State->NextSpawn.size(), 1u);
    EXPECT_EQ(left.State->Energy, 100);
    const auto none = battle.Sim.GetSetups(Team::None);
    EXPECT_EQ(none.Data, nullptr);
    EXPECT_EQ(none.State, nullptr);
}

// A negative result puts the first unit ahead. Right advances towards lower positions, so its unit
// at 10 leads the one at 20; for Left it is the reverse. Dead units and empty slots come after
// living ones wherever they stand.
TEST(SimulationQueryTest, ComparerPutsTheFrontFirstAndGoneSlotsLast) {
    const auto unit = [](Team team, double position, State state = State::Moving) {
        Simulation::Unit u;
        u.UnitId = {team, 1};
        u.Position = position;
        u.State = state;
        return u;
    };
    const Simulation::Comparer compare;
    EXPECT_LT(compare(unit(Team::Right, 10), unit(Team::Right, 20)), 0);
    EXPECT_GT(compare(unit(Team::Left, 10), unit(Team::Left, 20)), 0);
    EXPECT_GT(compare(unit(Team::Left, 30, State::Dead), unit(Team::Left, 20)), 0);
    EXPECT_LT(compare(unit(Team::Left, 0), Simulation::Unit{}), 0);
    // Units of different sides compare as equal whatever their positions. Sort one side at a time:
    // in a mixed list, two Left units that differ could each equal the same Right unit, which is
    // no valid sorting order.
    EXPECT_EQ(compare(unit(Team::Left, 10), unit(Team::Right, 20)), 0);
    EXPECT_EQ(compare(unit(Team::Left, 1, State::Dead), Simulation::Unit{}), 0);
}

// The clock is checked in the constructor, so a missing one fails there and not at the first spawn
// that needs the time.
TEST(SimulationTest, RefusesToRunWithoutAClock) {
    EXPECT_THROW(Simulation(Battle({}), MonotonicClock{}), std::invalid_argument);
}

} // namespace
} // namespace Shared::Simulation
