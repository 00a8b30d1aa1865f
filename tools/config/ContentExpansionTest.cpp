/*
 * Checks the shorthand expansion from single expressions up to whole YAML texts. The arithmetic
 * tests call EvaluateExpression directly; the others pass small documents through ExpandContent,
 * then load the result again and compare scalars as text, which also pins how numbers are written.
 * Failures are checked by a fragment of the ExpansionError message. The last test hands expanded
 * rows to ContentCompiler, to show that its checks still see them.
 */
#include "ContentExpansion.h"
#include "config/ConfigContent.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>

namespace {

using Game::Config::EvaluateExpression;
using Game::Config::ExpandContent;
using Game::Config::ExpansionError;

struct ArithmeticCase {
    // Also printed when the case fails, since the table has no other label.
    const char* Text;
    double Value;
};

// With L at 3 and hp at 1.5, "60 * hp ^ (L - 1)" is 60 * 2.25 = 135, which comes out right only if
// the power is taken before the product. The clamp case cuts 30 down to 25.
TEST(ContentExpansion, ArithmeticFollowsTheUsualPrecedence) {
    const std::map<std::string, double> vars{{"L", 3}, {"hp", 1.5}};
    const ArithmeticCase cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"2 ^ 3 ^ 2", 512}, // right-associative
        {"-2 ^ 2", -4},
        {"10 - 4 - 3", 3}, // left-associative
        {"L % 2", 1},
        {"60 * hp ^ (L - 1)", 135},
        {"round(12.5)", 13},
        {"round(37, 5)", 35},
        {"round(38, 5)", 40},
        {"floor(2.9) + ceil(2.1)", 5},
        {"min(4, L, 9) + max(1, 2)", 5},
        {"clamp(L * 10, 0, 25)", 25},
        {"if(L == 3, 100, 200)", 100},
        {"if(L > 3, 100, 200)", 200},
        {"L >= 3", 1},
        {"L != 3", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(EvaluateExpression(c.Text, vars), c.Value) << c.Text;
}

TEST(ContentExpansion, BadArithmeticIsRefusedWithItsText) {
    // Each text fails at a different point: "1 2" parses a value and is refused for what is left
    // over, "min()" parses fully and is refused for its argument count, and "unknown * 2" fails
    // because no variables are given.
    for (const char* text :
         {"1 +", "unknown * 2", "round(1, 0)", "3 / 0", "(1 + 2", "1 2", "nosuch(1)", "min()"}) {
        try {
            (void)EvaluateExpression(text, {});
            // Reached only when nothing was thrown; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << text << " was accepted";
        } catch (const ExpansionError& error) {
            EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
        }
    }
}

// One series makes a row per pass, with Let values building on each other, merges under the
// row's own keys and "$name" lists and texts expanded in the pass.
TEST(ContentExpansion, SeriesExpandsIntoRowsOfEachPass) {
    const auto text = R"yaml(
definitions:
  fort: &fort {UnitType: Building, VisualAddress: bot/fort, MaxHealth: 100}
series:
  - For: {L: [1, 3]}
    Let: {T: "=4 + L", hp: "=2 ^ (T - 5)", look: bot/fort_dunes,
          units: [{UnitType: Troop, MaxHealth: "=round(10 * hp)"}]}
    Rows:
      level_bot_config:
        - {Chapter: 2, Level: "=L", LevelDifficulty: 1,
           Building: {<<: *fort, VisualAddress: $look, MaxHealth: "=100 * hp"},
           Units: $units, MaxUnits: $T}
level_config:
  - [9, 9, false, 5, 40, 4, 7, 10]
)yaml";
    const auto expanded = YAML::Load(ExpandContent(text, "c.yaml"));
    EXPECT_FALSE(expanded["definitions"]);
    // Stops the test here if passes are missing, before the third row is indexed.
    ASSERT_EQ(expanded["level_bot_config"].size(), 3u);
    // In the third pass L is 3, so T is 7 and hp is 2 ^ 2 = 4. That gives a building health of 100
    // * 4 = 400 and a troop health of round(40), written without a decimal point.
    const auto third = expanded["level_bot_config"][2];
    EXPECT_EQ(third["Level"].Scalar(), "3");
    EXPECT_EQ(third["MaxUnits"].Scalar(), "7");
    EXPECT_EQ(third["Building"]["MaxHealth"].Scalar(), "400");
    // UnitType comes from the merged fort, while VisualAddress, which fort also has, shows the
    // row's own key winning.
    EXPECT_EQ(third["Building"]["UnitType"].Scalar(), "Building");
    EXPECT_EQ(third["Building"]["VisualAddress"].Scalar(), "bot/fort_dunes");
    EXPECT_EQ(third["Units"][0]["MaxHealth"].Scalar(), "40");
    EXPECT_EQ(expanded["level_config"][0][0].Scalar(), "9");
}

// A row's own Let changes the values inside that row only, "$name" lists included.
TEST(ContentExpansion, ARowsLetHoldsInsideItAlone) {
    const auto text = R"yaml(
series:
  - For: {L: [2, 2]}
    Let: {hp: "=10 * L", units: [{MaxHealth: "=hp"}]}
    Rows:
      t:
        - {Units: $units}
        - {Let: {hp: "=hp * 3"}, Units: $units, Level: "=hp"}
        - {Units: $units}
)yaml";
    // L is 2, so hp is 20 outside the middle row and 20 * 3 = 60 inside it. The third row matters
    // most: it would read 60 if the inner Let leaked into its neighbours.
    const auto rows = YAML::Load(ExpandContent(text, "l.yaml"))["t"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["Units"][0]["MaxHealth"].Scalar(), "20");
    EXPECT_EQ(rows[1]["Units"][0]["MaxHealth"].Scalar(), "60");
    EXPECT_EQ(rows[1]["Level"].Scalar(), "60");
    // Let itself must not turn up as a field of the finished row.
    EXPECT_FALSE(rows[1]["Let"]);
    EXPECT_EQ(rows[2]["Units"][0]["MaxHealth"].Scalar(), "20");
}

TEST(ContentExpansion, OwnKeysWinOverMergedOnesAndLaterMergesFillOnlyGaps) {
    const auto text = R"yaml(
definitions:
  a: &a {Damage: 1, MaxHealth: 10}
  b: &b {Damage: 2, AttackRange: 3, MaxHealth: 20}
rows:
  - {<<: [*a, *b], MaxHealth: 99}
)yaml";
    // MaxHealth is in all three maps and the row's 99 stays. Damage is in both merged maps and the
    // first one's 1 stays. AttackRange is only in the second, which fills the gap.
    const auto row = YAML::Load(ExpandContent(text, "m.yaml"))["rows"][0];
    EXPECT_EQ(row["MaxHealth"].Scalar(), "99");
    EXPECT_EQ(row["Damage"].Scalar(), "1");
    EXPECT_EQ(row["AttackRange"].Scalar(), "3");
}

TEST(ContentExpansion, MistakesNameTheFileAndLine) {
    // The first case puts the unknown name y on the third line of its text and expects that line
    // number, counted from 1. The others look for the reason; the one without For also shows that
    // a single pass is still expanded and checked.
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"series:\n  - For: {L: [1, 2]}\n    Rows: {t: [{x: \"=L * y\"}]}\n", "m.yaml:3"},
        {"series:\n  - For: {L: [3, 1]}\n    Rows: {t: []}\n", "empty"},
        {"series:\n  - Rows: {t: [{x: $nope}]}\n", "unknown name '$nope'"},
        {"series:\n  - Each: 1\n    Rows: {t: []}\n", "unknown key 'Each'"},
        {"t:\n  - {<<: 3}\n", "merges maps only"},
    };
    for (const auto& c : cases) {
        try {
            (void)ExpandContent(c.Text, "m.yaml");
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const ExpansionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
        }
    }
}

// The expansion feeds the compiler, whose own checks still apply to the rows it made.
TEST(ContentExpansion, ExpandedRowsGoThroughTheCompilersChecks) {
    const auto text = R"yaml(
series:
  - For: {U: [1, 3]}
    Rows:
      unit_upgrade_config: [[Building, 1, "=U", "=if(U == 1, 0, 100 * U)", 0, 0, 0, 0, 0, 0, "=500 + 100 * U"]]
unit_config:
  - {Type: Building, Id: 1, Title: Base}
)yaml";
    // U runs 1, 2, 3, so the fourth column comes to 0, 200, 300 and the last to 600, 700, 800; the
    // compiler should find nothing to report.
    Game::Config::ContentCompiler compiler;
    compiler.AddText(ExpandContent(text, "u.yaml"), "u.yaml");
    EXPECT_TRUE(compiler.Check().empty());

    // Expands without error, but the upgrades begin at 2, which only the compiler objects to.
    const auto gap = R"yaml(
series:
  - For: {U: [2, 3]}
    Rows:
      unit_upgrade_config: [[Building, 1, "=U", 0, 0, 0, 0, 0, 0, 0, 100]]
unit_config:
  - {Type: Building, Id: 1, Title: Base}
)yaml";
    Game::Config::ContentCompiler broken;
    broken.AddText(ExpandContent(gap, "g.yaml"), "g.yaml");
    const auto problems = broken.Check();
    // front() below needs at least one problem.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().Reason.find("must run 1, 2, 3"), std::string::npos);
}

} // namespace
