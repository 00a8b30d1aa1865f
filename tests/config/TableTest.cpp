/*
 * Checks the lookups of the configuration tables, the row views they return, the uniqueness check
 * and the rules that compare texts and spawn groups. Tests build their tables in memory from short
 * literal rows, so they share no state and can run in any order. A required lookup that misses
 * throws ConfigError, which ErrorOf turns into text for comparison, whereas the Try and closest
 * lookups answer with a null pointer and the range lookups with an empty view.
 */
#include "config/LevelBotConfigMethods.h"
#include "config/MemoryDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game::Config;

namespace {

// Only ConfigError is caught, so another kind of exception escapes and fails the test. The message
// is copied into the returned string before the exception object is destroyed. A call that does
// not throw gives "no error", which cannot be mistaken for one of the expected messages.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "no error";
}

// Keeps the order in which the view iterates, so comparing the result checks the direction of a
// range as well as its members.
std::vector<std::int32_t> Ids(const RowRange<AchievementTierConfig>& range) {
    std::vector<std::int32_t> ids;
    for (const auto& row : range)
        ids.push_back(row.Id);
    return ids;
}

TEST(ConfigTableTest, AnEmptyTableAnswersNothing) {
    const AchievementTierConfigTable empty;
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_FALSE(empty.All().Any());
    // The required lookup is the one that throws on an empty table; its message carries the dotted
    // type name and the key asked for.
    EXPECT_EQ(ErrorOf([&] { (void)empty.FindById(1); }),
              "DataType: Game.Configs.AchievementRoad.AchievementTierConfig, Key: 1");
    EXPECT_EQ(empty.TryFindById(1), nullptr);
    EXPECT_EQ(empty.FindClosest(1, true), nullptr);
    EXPECT_EQ(empty.FindClosest(1, false), nullptr);
    EXPECT_FALSE(empty.FindRange(0, 10, true).Any());
}

TEST(ConfigTableTest, ClosestAndRangeLookupsOnAUniqueKey) {
    const AchievementTierConfigTable table({{10}, {20}, {30}});
    // With lower set, the answer is the largest Id not above the key, otherwise the smallest Id
    // not below it. For 25 that gives 20 or 30, and an exact hit such as 20 answers itself. A key
    // beyond the end on the side searched, such as 35 upwards or 5 downwards, has no answer.
    struct Closest {
        std::int32_t key;
        bool lower;
        std::int32_t expected; // 0: none
    };
    for (const auto& c :
         {Closest{25, true, 20}, Closest{25, false, 30}, Closest{35, false, 0}, Closest{5, true, 0},
          Closest{20, false, 20}, Closest{5, false, 10}, Closest{35, true, 30}}) {
        SCOPED_TRACE(testing::Message() << c.key << (c.lower ? " lower" : " higher"));
        const auto* row = table.FindClosest(c.key, c.lower);
        EXPECT_EQ(row ? row->Id : 0, c.expected);
    }
    // Both bounds are inclusive: 15 to 30 leaves out 10 and keeps 30. The last argument chooses
    // ascending order, so false lists 30 first.
    EXPECT_EQ(Ids(table.FindRange(15, 30, false)), (std::vector{30, 20}));
    EXPECT_EQ(Ids(table.FindRange(0, 100, true)), (std::vector{10, 20, 30}));
    EXPECT_TRUE(Ids(table.FindRange(31, 40, true)).empty());
    // Bounds given the wrong way round yield an empty view, not an error.
    EXPECT_TRUE(Ids(table.FindRange(30, 10, true)).empty());
    EXPECT_EQ(table.FindById(20).Id, 20);
}

TEST(ConfigTableTest, CompositeKeysNameTheirMembersInErrors) {
    const UnitConfigTable units({{.Type = UnitType::Troop, .Id = 1}, {.Type = UnitType::Troop, .Id = 2}});
    EXPECT_EQ(units.FindByTypeAndId({UnitType::Troop, 2}).Id, 2);
    EXPECT_EQ(units.TryFindByTypeAndId({UnitType::General, 1}), nullptr);
    EXPECT_EQ(ErrorOf([&] {
                  (void)units.FindByTypeAndId({UnitType::Troop, 99});
              }),
              "DataType: Game.Configs.Player.UnitConfig, Key: (Troop, 99)");
    // An enum value without a name is printed as its number, so the message still shows which key
    // was asked for.
    EXPECT_EQ(ErrorOf([&] {
                  (void)units.FindByTypeAndId({static_cast<UnitType>(9), -4});
              }),
              "DataType: Game.Configs.Player.UnitConfig, Key: (9, -4)");
    // This key type is printed as its type name instead of its members, and the row type appears
    // without a namespace.
    const ShopCommerceConfigTable shop;
    EXPECT_EQ(ErrorOf([&] { (void)shop.Find(Game::Commerce::CommerceTarget::Coins()); }),
              "DataType: ShopCommerceConfig, Key: Game.Commerce.CommerceTarget");
}

TEST(ConfigTableTest, SecondaryKeyLookupsReturnWholeRuns) {
    const auto bot = [](std::int32_t chapter, std::int32_t level, std::int32_t difficulty) {
        return LevelBotConfig{.Chapter = chapter, .Level = level, .LevelDifficulty = difficulty};
    };
    // Chapter and Level together form the secondary key, and the first two rows share {1, 1}, so
    // an exact lookup has to return both.
    const LevelBotConfigTable bots({bot(1, 1, 1), bot(1, 1, 2), bot(1, 2, 1), bot(2, 1, 1)});
    EXPECT_EQ(bots.FindByChapterAndLevel({1, 1}).Count(), 2);
    EXPECT_FALSE(bots.FindByChapterAndLevel({1, 3}).Any());
    EXPECT_FALSE(bots.FindByChapterAndLevel({0, 1}).Any());
    EXPECT_FALSE(bots.FindByChapterAndLevel({3, 1}).Any());
    // Keys compare by chapter first, then level. Below {1, 3} the nearest is {1, 2}; above it
    // comes {2, 1}, in the next chapter, although its level is smaller.
    const auto lower = bots.FindClosestBySecondary({1, 3}, true);
    ASSERT_EQ(lower.Count(), 1);
    EXPECT_EQ(lower[0].Level, 2);
    const auto higher = bots.FindClosestBySecondary({1, 3}, false);
    ASSERT_EQ(higher.Count(), 1);
    EXPECT_EQ(higher[0].Chapter, 2);
    // Both end keys are included, so {1, 2} and {2, 1} are returned and the two {1, 1} rows before
    // them are not.
    const auto range = bots.FindRangeBySecondary({1, 2}, {2, 1}, true);
    ASSERT_EQ(range.Count(), 2);
    EXPECT_EQ(range[0].Level, 2);
    EXPECT_EQ(range[1].Chapter, 2);
    EXPECT_FALSE(bots.FindRangeBySecondary({2, 1}, {1, 2}, true).Any());
    EXPECT_EQ(bots.SortedBySecondary().Count(), 4);

    // The primary key repeats: the exact lookup answers the row the halving meets first.
    const LevelBotConfigTable chapter4({bot(4, 1, 0), bot(4, 2, 0), bot(4, 3, 0)});
    // Three rows have indexes 0 to 2, so the first probe lands on index 1, the row with Level 2.
    // Moving back to the start of the run would answer Level 1 instead.
    EXPECT_EQ(chapter4.TryFindByChapter(4)->Level, 2);
}

TEST(ConfigTableTest, SummonSequencesWrapAtTheirLargestIndex) {
    // The second column is the index plus 100, so a lookup that compared the wrong column would
    // find nothing.
    const auto table = [](std::initializer_list<std::int32_t> indexes) {
        std::vector<RegularSummonConfig> rows;
        for (const auto index : indexes)
            rows.push_back({index, 100 + index});
        return RegularSummonConfigTable(std::move(rows));
    };
    struct Case {
        RegularSummonConfigTable table;
        std::int32_t asked;
        std::optional<std::int32_t> answered; // its SequenceIndex
    };
    // A positive maximum serves as the divisor: with maximum 4, asking for 5 gives 5 % 4 = 1 and
    // asking for 4 gives 0. With indexes 1 to 5, asking for 5 also gives 0, which no row has, so
    // the answer is null. A maximum of zero or less cannot divide, and those cases behave as plain
    // lookups: {0} answers 0 but not 1, and {-2, -1} answers -2.
    const Case cases[] = {
        {table({0, 1, 2, 3, 4}), 3, 3},
        {table({0, 1, 2, 3, 4}), 4, 0},
        {table({0, 1, 2, 3, 4}), 5, 1},
        {table({1, 2, 3, 4, 5}), 0, {}},
        {table({1, 2, 3, 4, 5}), 5, {}},
        {table({1, 2, 3, 4, 5}), 6, 1},
        {table({0}), 0, 0},
        {table({0}), 1, {}},
        {table({-2, -1}), -2, -2},
        {table({0, 1, 2, 3, 4}), -3, {}},
        {table({}), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.table.MaxSequenceIndex() << ", asked " << c.asked);
        const auto* row = c.table.TryFindCircularBySequenceIndex(c.asked);
        // This must stop the test on a mismatch, because the next line reads the optional whenever
        // a row was found.
        ASSERT_EQ(row != nullptr, c.answered.has_value());
        if (row) EXPECT_EQ(row->SequenceIndex, *c.answered);
    }
}

// Uppercase sorts before lowercase because B is 0x42 and a is 0x61, and a prefix sorts before the
// longer text. Comparing UTF-8 bytes would reverse the surrogate case, since its first bytes are
// F0 and EF.
TEST(ConfigTableTest, TextsOrderByUtf16CodeUnits) {
    EXPECT_LT(CompareOrdinal("B", "a"), 0);
    EXPECT_LT(CompareOrdinal("a", "ab"), 0);
    EXPECT_EQ(CompareOrdinal("ab", "ab"), 0);
    // U+1F600 is a surrogate pair (D83D DE00), which sorts below U+FF01 in UTF-16, not above it.
    EXPECT_LT(CompareOrdinal("\xF0\x9F\x98\x80", "\xEF\xBC\x81"), 0);
    EXPECT_GT(CompareOrdinal("\xC3\xA9", "z"), 0);

    // The rows are listed in ordinal order, B before a. Lookup is case-sensitive, so "A" finds
    // nothing although "a" exists.
    const SoundConfigTable sounds({{"B"}, {"a"}, {"ab"}});
    EXPECT_EQ(sounds.TryFindBySoundType("ab")->SoundType, "ab");
    EXPECT_EQ(sounds.TryFindBySoundType("B")->SoundType, "B");
    EXPECT_EQ(sounds.TryFindBySoundType("A"), nullptr);
}

TEST(RowRangeTest, DescendingViewsCountFromTheRight) {
    std::vector<AchievementTierConfig> rows;
    // Each Id equals its row's index, so the expected numbers below can be read as either.
    for (std::int32_t id = 0; id < 8; ++id)
        rows.push_back({id});
    const AchievementTierConfigTable table(std::move(rows));
    // The view runs 5, 4, 3. Positions count from its own start, so Id 4 is at position 1, while
    // FirstIndex and LastIndex give places in the table, 5 and 3.
    const auto range = table.FindRange(3, 5, false);
    EXPECT_EQ(range.Count(), 3);
    EXPECT_EQ(range[0].Id, 5);
    EXPECT_EQ(range.FirstIndex(), 5);
    EXPECT_EQ(range.LastIndex(), 3);
    EXPECT_EQ(range.Reverse()[0].Id, 3);
    EXPECT_EQ(range.Last().Id, 3);
    EXPECT_EQ(range.IndexOf(&table.FindById(4)), 1);
    EXPECT_FALSE(range.Contains(&table.FindById(6)));
    EXPECT_EQ(ErrorOf([&] { (void)range[3]; }), "count <= index");
    EXPECT_EQ(ErrorOf([&] { (void)range[-1]; }), "index < 0");
    // An empty view has its own message, although index 0 would also fail the count test.
    EXPECT_EQ(ErrorOf([&] { (void)RowRange<AchievementTierConfig>()[0]; }), "view is empty");
}

TEST(ConfigTableTest, UniqueKeyCheckReportsEveryRepeat) {
    // Rows 0, 1 and 3 share a key, with a different one between them. The first occurrence is not
    // reported, each later one is, and failures are collected in the report instead of being
    // thrown.
    const UnitConfigTable units({{.Type = UnitType::Troop, .Id = 1},
                                 {.Type = UnitType::Troop, .Id = 1},
                                 {.Type = UnitType::Troop, .Id = 2},
                                 {.Type = UnitType::Troop, .Id = 1}});
    ValidationReport report;
    units.CheckUniqueKey(report);
    ASSERT_EQ(report.Failures.size(), 2u);
    EXPECT_EQ(report.Failures[0].RowIndex, 1u);
    EXPECT_EQ(report.Failures[1].RowIndex, 3u);
    EXPECT_EQ(report.Failures[0].Message, "Unique failed: (Type, Id), value = (Troop, 1)");
    EXPECT_EQ(report.Failures[0].RowType, "Game.Configs.Player.UnitConfig");
}

TEST(LevelBotConfigMethodsTest, PicksTheFirstRowOfTheHighestOrLowestDifficulty) {
    const auto rows = [](std::initializer_list<std::int32_t> difficulties) {
        std::vector<LevelBotConfig> bots;
        // Level numbers the rows from 1, so the Level of the answer shows which of several equal
        // difficulties was chosen.
        std::int32_t level = 0;
        for (const auto d : difficulties)
            bots.push_back({.Chapter = 1, .Level = ++level, .LevelDifficulty = d});
        return LevelBotConfigTable(std::move(bots));
    };
    const auto mixed = rows({1, 3, 3, 2});
    EXPECT_EQ(LevelBotConfigMethods::TryFindLevelWithHighestDifficulty(mixed.All())->Level, 2);
    EXPECT_EQ(LevelBotConfigMethods::TryFindLevelWithLowestDifficulty(mixed.All())->Level, 1);
    // All difficulties here are zero or negative, and 0 must still win as the highest, the first
    // of the two rows holding it.
    const auto flat = rows({0, -1, 0});
    EXPECT_EQ(LevelBotConfigMethods::TryFindLevelWithHighestDifficulty(flat.All())->Level, 1);
    EXPECT_EQ(LevelBotConfigMethods::TryFindLevelWithLowestDifficulty(flat.All())->Level, 2);
    EXPECT_EQ(LevelBotConfigMethods::TryFindLevelWithHighestDifficulty({}), nullptr);
    EXPECT_EQ(LevelBotConfigMethods::TryFindLevelWithLowestDifficulty({}), nullptr);
}

TEST(SpawnGroupDataComparerTest, OrdersByAfterBaseThenDelayWithNaNFirst) {
    const auto rule = [](std::int32_t afterBase, float delay) {
        return SpawnGroupData{.AfterBase = afterBase, .DelayFrom = delay};
    };
    const auto& compare = SpawnGroupDataComparer::Compare;
    EXPECT_LT(compare(rule(50, 9), rule(100, 1)), 0);
    EXPECT_LT(compare(rule(100, 1), rule(100, 2)), 0);
    EXPECT_EQ(compare(rule(100, 2), rule(100, 2)), 0);
    // NaN sorts before every number and equal to itself. Plain < is false both ways for NaN, which
    // would make it look equal to -5 and to 0 at once and leave a sort without a consistent order.
    EXPECT_LT(compare(rule(100, NAN), rule(100, -5)), 0);
    EXPECT_EQ(compare(rule(100, NAN), rule(100, NAN)), 0);
    EXPECT_GT(compare(rule(100, 0), rule(100, NAN)), 0);
}

} // namespace
