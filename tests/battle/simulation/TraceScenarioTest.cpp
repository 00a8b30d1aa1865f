// varnox-trace's scenario runner: battles given as JSON lines, answered one result per step.
#include "SimulationKit.h"
#include "trace/ScenarioRunner.h"

#include <limits>
#include <string>

namespace Shared::Simulation {
namespace {

using mox::trace::Json;

// Goes through text both ways, as a line from a caller would. It suits only input that is valid
// JSON; the malformed cases call the runner directly.
Json Answer(const Json& scenario) { return Json::parse(mox::trace::RunScenarioLine(scenario.dump())); }

Json Scenario(const Simulation::GameData& data, Json steps) {
    return {{"Map", mox::trace::ToJson(data.Map)},
            {"Left", mox::trace::ToJson(data.Left)},
            {"Right", mox::trace::ToJson(data.Right)},
            {"Steps", std::move(steps)}};
}

// The values are picked to lose something in a careless writer: 0.1 and 2/3 have no exact binary
// form, 1e-300 needs its exponent, and 40.000000000000007 is the next double above 40, which 15
// printed digits would turn back into 40. The -7 checks that an enumeration travels as a signed
// number.
TEST(TraceScenarioTest, RecordsRoundTripThroughTheirFieldNamesBitForBit) {
    auto data = Battle({TroopStats()}, {TroopStats()});
    data.Left.Units[0].MovementSpeed = 0.1;
    data.Left.Units[0].Damage = 1e-300;
    data.Left.Units[0].AttackRange = 2.0 / 3.0;
    data.Left.Units[0].TargetAttack = static_cast<Targeting>(-7);
    data.Right.General = GeneralStats(SpecialAbility::Puncher);
    data.Map.MapSize = 40.000000000000007;

    Simulation::GameData back;
    mox::trace::FromJson(Json::parse(mox::trace::ToJson(data).dump()), back);
    EXPECT_EQ(back, data);

    const auto written = mox::trace::ToJson(data.Left.Units[0]);
    EXPECT_EQ(written.begin().key(), "UnitType") << "keys in field order";
    EXPECT_EQ(written["UnitType"], 2) << "enumerations as numbers";
}

// Answers line up with steps by index, refusals included, so answer[10] is the first tick. Result
// numbers must be read per kind of step: for the missing side 0 a spawn answers 3 but an upgrade
// answers 0.
TEST(TraceScenarioTest, AnswersEveryStepAsTheSimulationDoes) {
    auto data = Battle({TroopStats()}, {TroopStats()});
    data.Left.General = GeneralStats();
    data.Left.Units[0].MovementSpeed = 0.7;
    const Json steps = Json::parse(R"([["bases"], ["general", 1], ["general", 2], ["spawn", 1, 0],
        ["spawn", 2, 0], ["spawn", 1, 4], ["spawn", 0, 0], ["upgrade", 1], ["upgrade", 0], ["ability", 1],
        ["tick", 100], ["tick", 100], ["tick", 33.3], ["ability", 1]])");
    const Json answer = Answer(Scenario(data, steps));
    ASSERT_TRUE(answer.is_array()) << answer.dump();
    ASSERT_EQ(answer.size(), steps.size());
    EXPECT_EQ(answer[0], true);
    EXPECT_EQ(answer[1], true);
    EXPECT_EQ(answer[2], false) << "Right has no general";
    EXPECT_EQ(answer[3], 0);
    EXPECT_EQ(answer[4], 0);
    EXPECT_EQ(answer[5], 3);
    EXPECT_EQ(answer[6], 3) << "no side";
    EXPECT_EQ(answer[7], 2) << "no level above 0";
    EXPECT_EQ(answer[8], 0) << "no side";
    EXPECT_EQ(answer[9], false) << "not charged";

    // The same battle run directly gives the same frames, to the last bit of every double.
    TestBattle direct(data);
    // Only the accepted steps are repeated here. Equal frames therefore also show that the refused
    // steps before the ticks changed nothing in the runner's battle.
    direct.Sim.SpawnBases();
    direct.Sim.SpawnGeneral(Team::Left);
    direct.Spawn(0, Team::Left);
    direct.Spawn(0, Team::Right);
    // A tick step is given in milliseconds and one millisecond is 10,000 Ticks, so 100 becomes
    // 1,000,000 and 33.3 becomes 333,000, with the fraction kept.
    for (const auto& [index, span] :
         {std::pair{10, Ticks{1'000'000}}, {11, Ticks{1'000'000}}, {12, Ticks{333'000}}}) {
        SCOPED_TRACE(index);
        const auto frame = direct.Sim.Tick(span);
        Simulation::FrameData read;
        mox::trace::FromJson(answer[index], read);
        EXPECT_EQ(read.UnitEvents, frame->UnitEvents);
        EXPECT_EQ(read.DamageEvents, frame->DamageEvents);
        EXPECT_EQ(read.LeftEnergy, frame->LeftEnergy);
        EXPECT_EQ(read.LeftSpecial, frame->LeftSpecial);
        EXPECT_EQ(answer[index]["FrameResult"], Json({{"EventType", 0}}));
    }
    // Guards against two empty event lists passing as equal.
    EXPECT_FALSE(answer[10]["UnitEvents"].empty());
}

// Written out by hand, keys and numbers both: other tools drive varnox-trace by these names and
// compare its answers number for number, so a renamed field or a renumbered enumeration must fail
// here even though the writer and the reader would still agree with each other.
TEST(TraceScenarioTest, AnswersInTheNamesAndNumbersOtherToolsReadThemBy) {
    // The Left troop at 3 is 15 from the Right base at 20 - 2 = 18, within range 16. Its hit of 40
    // leaves 60 of 100 health and pushes base and general back by 0.5 to 18.5. Left spends its 10
    // energy on the spawn and earns 5 * 0.1 = 0.5 a tick, shown as whole numbers: 0, then 1. The
    // general's charge grows by 0.1 of its 1 s cooldown a tick, giving 0.1 and 0.2.
    const auto scenario = R"({"Map": {"MapSize": 20, "BaseOffset": 2, "TroopOffset": 3},
        "Left": {"Base": {"UnitType": 1, "MaxHealth": 100, "TargetSelf": 9},
                 "Units": [{"UnitType": 2, "MovementSpeed": 2, "Damage": 40, "AttackRange": 16,
                            "AttackCooldown": 1, "EnergyCost": 10, "MaxHealth": 100, "TargetSelf": 5,
                            "TargetAttack": 15}],
                 "Upgrades": [{"Level": 0, "CostEnergy": 0, "EnergyIncomePerSecond": 5, "EnergyMaxCount": 100}],
                 "InitialEnergy": 10},
        "Right": {"Base": {"UnitType": 1, "MaxHealth": 100, "KickBackDistance": 0.5, "TargetSelf": 9},
                  "General": {"UnitType": 3, "AttackCooldown": 1, "Ability": 1}},
        "Steps": [["bases"], ["general", 2], ["spawn", 1, 0], ["spawn", 1, 5], ["upgrade", 1], ["ability", 2],
                  ["tick", 100], ["tick", 100]]})";
    // The troop stands in range of the Right base from the start: it attacks in the first tick and
    // its hit lands in the second, stunning the base and, with it, the general on it.
    const auto expected = Json::parse(R"([true, true, 0, 3, 2, false,
        {"UnitEvents": [{"UnitId": {"Team": 1, "Id": 1}, "Action": 0, "Position": 2.0, "Destination": 0.0},
                        {"UnitId": {"Team": 1, "Id": 2}, "Action": 0, "Position": 3.0, "Destination": 0.0},
                        {"UnitId": {"Team": 1, "Id": 2}, "Action": 2, "Position": 3.0, "Destination": 18.0},
                        {"UnitId": {"Team": 2, "Id": 1}, "Action": 0, "Position": 18.0, "Destination": 0.0},
                        {"UnitId": {"Team": 2, "Id": 2}, "Action": 0, "Position": 18.0, "Destination": 0.0}],
         "DamageEvents": [], "FrameResult": {"EventType": 0}, "LeftEnergy": 0, "RightEnergy": 5000,
         "LeftSpecial": 0.0, "RightSpecial": 0.1},
        {"UnitEvents": [{"UnitId": {"Team": 2, "Id": 1}, "Action": 3, "Position": 18.5, "Destination": 0.0},
                        {"UnitId": {"Team": 2, "Id": 2}, "Action": 3, "Position": 18.5, "Destination": 0.0}],
         "DamageEvents": [{"UnitId": {"Team": 2, "Id": 1}, "DamageReceived": 40.0, "HealthNow": 60.0,
                           "SourceUnitType": 2}],
         "FrameResult": {"EventType": 0}, "LeftEnergy": 1, "RightEnergy": 5000,
         "LeftSpecial": 0.0, "RightSpecial": 0.2}])");
    EXPECT_EQ(Json::parse(mox::trace::RunScenarioLine(scenario)), expected);
}

TEST(TraceScenarioTest, SpawnCooldownsRunOnTheTicksSpans) {
    auto troop = TroopStats();
    troop.SpawnCooldown = 1;
    // With no cost, energy cannot be what refuses a spawn, so the 2 at steps 3 and 6 comes from
    // the cooldown. After 999 ms one millisecond is still left; the next tick uses it up, and the
    // spawn at step 5 starts the cooldown anew.
    troop.EnergyCost = 0;
    const Json answer = Answer(Scenario(Battle({troop}), Json::parse(R"([["bases"], ["spawn", 1, 0],
        ["tick", 999], ["spawn", 1, 0], ["tick", 1], ["spawn", 1, 0], ["spawn", 1, 0]])")));
    ASSERT_EQ(answer.size(), 7u) << answer.dump();
    EXPECT_EQ(answer[1], 0);
    EXPECT_EQ(answer[3], 2);
    EXPECT_EQ(answer[5], 0) << "free after exactly one second";
    EXPECT_EQ(answer[6], 2);
}

TEST(TraceScenarioTest, MalformedInputIsAnsweredWithAnErrorThatSaysWhere) {
    struct Case {
        const char* name;
        std::string line;
        const char* mentions;
    };
    // The expected text often names the path to the bad value; in Steps[0][1] the step's name is
    // element 0, so 1 is its first argument. 4294967296 is 2^32, which cut to 32 bits would become
    // a plausible 0, and 1.5 cut to a whole number would become 1.
    const Case cases[] = {
        {"not JSON", "{\"Steps\": [", "malformed JSON"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a wrong field type", R"({"Left": {"Units": [{"MaxHealth": "full"}]}})", "Left.Units[0].MaxHealth"},
        {"a fraction for a whole number", R"({"Left": {"InitialEnergy": 1.5}})", "Left.InitialEnergy"},
        {"a team beyond 32 bits", R"({"Steps": [["spawn", 4294967296, 0]]})", "Steps[0][1]"},
        {"an unknown step", R"({"Steps": [["bases"], ["jump"]]})", "Steps[1]: unknown step"},
        {"a step without its arguments", R"({"Steps": [["spawn", 1]]})", "a team and an index"},
        {"a negative tick", R"({"Steps": [["tick", -100]]})", "Steps[0][1]"},
        {"a step that is no array", R"({"Steps": ["bases"]})", "Steps[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = Json::parse(mox::trace::RunScenarioLine(c.line));
        // One object for the whole line, not an array with the good steps answered: in the unknown
        // step case even the valid bases step before it gets no result.
        ASSERT_TRUE(answer.is_object()) << answer.dump();
        ASSERT_TRUE(answer.contains("error"));
        EXPECT_NE(answer["error"].get<std::string>().find(c.mentions), std::string::npos) << answer["error"];
    }
}

// A scenario that is well formed but fails while running keeps the results so far. With no
// upgrades the bases still spawn, the tick fails, its error takes that step's place, and the third
// step gets no answer.
TEST(TraceScenarioTest, ABrokenSetUpEndsTheAnswerAtTheFailingStep) {
    auto data = Battle({});
    data.Left.Upgrades.clear();
    const Json answer = Answer(Scenario(data, Json::parse(R"([["bases"], ["tick", 100], ["bases"]])")));
    ASSERT_EQ(answer.size(), 2u) << answer.dump();
    EXPECT_EQ(answer[0], true);
    EXPECT_NE(answer[1]["error"].get<std::string>().find("Steps[1]"), std::string::npos);
}

// Left gets one empty upgrade row because a tick fails when it has none. Both bases have 0 health,
// yet the result is 1, a Left win, because Right's fall is judged first. Even a tick of 0 ms
// decides the battle.
TEST(TraceScenarioTest, LeftOutFieldsAreZeroAndUnknownKeysIgnored) {
    const Json answer = Json::parse(mox::trace::RunScenarioLine(
        R"({"Left": {"Upgrades": [{}], "Comment": "x"}, "Extra": 1, "Steps": [["bases"], ["tick", 0]]})"));
    ASSERT_EQ(answer.size(), 2u) << answer.dump();
    const auto& frame = answer[1];
    EXPECT_EQ(frame["FrameResult"]["EventType"], 1) << "a Right base of 0 health has fallen";
    EXPECT_EQ(frame["UnitEvents"][0]["Position"], 0.0);
    EXPECT_EQ(frame["RightEnergy"], 5000);
}

} // namespace
} // namespace Shared::Simulation
