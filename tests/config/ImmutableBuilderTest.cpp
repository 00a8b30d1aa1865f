/*
 * Edits a loaded database through ImmutableBuilder and checks what changes and what stays shared.
 * Each test loads the sample image, takes a builder from it, applies ReplaceAll, Remove or Diff,
 * and reads the outcome from Build. Edits accumulate in the builder, so each step starts from the
 * result of the one before, while databases already built keep their rows. Table addresses are
 * compared to show sharing, and the bot table, whose key repeats, shows that one key or row
 * affects one match.
 */
#include "SampleRows.h"

#include "config/ImmutableBuilder.h"

#include <gtest/gtest.h>

using namespace Game::Config;
using Game::Config::test::SampleRows;

namespace {

// Titles come in table order, which is key order, so comparing the list checks the sorting as well
// as the content. The row type needs a Title field.
template <class Table>
std::vector<std::string> Titles(const MemoryDatabase& database) {
    std::vector<std::string> titles;
    for (const auto& row : database.Get<Table>().Rows())
        titles.push_back(row.Title);
    return titles;
}

// Packs each row into one number, so chapter 2, level 7 becomes 27. This is unambiguous only for
// levels 0 to 9.
std::vector<std::int32_t> Chapters(const MemoryDatabase& database) {
    std::vector<std::int32_t> out;
    for (const auto& row : database.Get<LevelBotConfigTable>().Rows())
        out.push_back(row.Chapter * 10 + row.Level);
    return out;
}

TEST(ImmutableBuilderTest, ReplaceAllSortsAndSharesEveryOtherTable) {
    const MemoryDatabase original(SampleRows().Image());
    auto builder = original.ToImmutableBuilder();
    // Build without an edit hands on the existing table object and doesn't copy it, hence the
    // equal addresses.
    EXPECT_EQ(&builder.Build().Get<UnitConfigTable>(), &original.Get<UnitConfigTable>());

    // Given out of order on purpose. The key is (Type, Id), and Building sorts before Troop, so
    // "base" comes first, then Ids 2 and 9.
    builder.ReplaceAll(std::vector<UnitConfig>{{.Type = UnitType::Troop, .Id = 9, .Title = "nine"},
                                               {.Type = UnitType::Troop, .Id = 2, .Title = "two"},
                                               {.Type = UnitType::Building, .Id = 1, .Title = "base"}});
    const MemoryDatabase changed = builder.Build();
    EXPECT_EQ(Titles<UnitConfigTable>(changed), (std::vector<std::string>{"base", "two", "nine"}));
    // The secondary index is rebuilt from the new rows.
    EXPECT_EQ(changed.Get<UnitConfigTable>().FindByTypeAndRarity({UnitType::Troop, UnitRarity::None}).Count(),
              2);
    ForEachTableType([&]<class Table>(std::type_identity<Table>) {
        // Only the replaced table may have a new address, so it is left out of the comparison.
        if constexpr (!std::same_as<Table, UnitConfigTable>)
            EXPECT_EQ(&changed.Get<Table>(), &original.Get<Table>()) << Table::TableName;
    });
    // The database the builder started from is untouched.
    EXPECT_EQ(original.Get<UnitConfigTable>().Count(), 3u);
    EXPECT_EQ(original.Get<UnitConfigTable>().FindByTypeAndId({UnitType::General, 1}).Title, "Captain");

    // An empty list is a valid replacement and empties the table. The database built earlier keeps
    // its three rows, as the last check shows.
    builder.ReplaceAll(std::vector<UnitConfig>{});
    EXPECT_EQ(builder.Build().Get<UnitConfigTable>().Count(), 0u);
    EXPECT_EQ(changed.Get<UnitConfigTable>().Count(), 3u);
}

TEST(ImmutableBuilderTest, RemoveLeavesOutTheRowsItsKeysFind) {
    const MemoryDatabase original(SampleRows().Image());
    auto builder = original.ToImmutableBuilder();
    using Key = UnitConfigTable::PrimaryKey;
    // A key given twice counts once; a key without a row is ignored.
    builder.Remove<UnitConfig>(
        std::vector<Key>{{UnitType::General, 1}, {UnitType::Troop, 77}, {UnitType::General, 1}});
    // Of three keys only one removes something: General 1 takes out "Captain", Troop 77 has no
    // row, and the repeat adds nothing.
    EXPECT_EQ(Titles<UnitConfigTable>(builder.Build()), (std::vector<std::string>{"Base", "Spearman"}));

    // No keys means no change; the count is 2 because the removal above is still in effect.
    builder.Remove<UnitConfig>(std::vector<Key>{});
    EXPECT_EQ(builder.Build().Get<UnitConfigTable>().Count(), 2u);

    builder.Remove<SoundConfig>(std::vector<std::string_view>{"Popup"});
    ASSERT_EQ(builder.Build().Get<SoundConfigTable>().Count(), 1u);
    EXPECT_EQ(builder.Build().Get<SoundConfigTable>().Rows()[0].SoundType, "LevelTheme");

    // The bot table's key, Chapter, repeats: one key removes the one row the halving meets.
    const auto bot = [](std::int32_t chapter, std::int32_t level) {
        return LevelBotConfig{.Chapter = chapter, .Level = level};
    };
    builder.ReplaceAll(std::vector<LevelBotConfig>{bot(1, 1), bot(1, 2), bot(1, 3), bot(2, 1)});
    // Among four rows the halving first looks at index (0 + 3) / 2 = 1, which is chapter 1, level
    // 2. That row goes and 11, 13 and 21 remain.
    builder.Remove<LevelBotConfig>(std::vector<std::int32_t>{1});
    EXPECT_EQ(Chapters(builder.Build()), (std::vector<std::int32_t>{11, 13, 21}));
}

TEST(ImmutableBuilderTest, DiffReplacesMatchingRowsAndAddsNewOnes) {
    const MemoryDatabase original(SampleRows().Image());
    auto builder = original.ToImmutableBuilder();
    // General 1 exists and is replaced, which turns "Captain" into "Major". Troop 5 doesn't exist
    // and is added twice, so three rows become five. A key repeated among the given rows is an
    // error only when it matches an existing row.
    builder.Diff(std::vector<UnitConfig>{{.Type = UnitType::Troop, .Id = 5, .Title = "new a"},
                                         {.Type = UnitType::General, .Id = 1, .Title = "Major"},
                                         {.Type = UnitType::Troop, .Id = 5, .Title = "new b"}});
    const auto titles = Titles<UnitConfigTable>(builder.Build());
    ASSERT_EQ(titles.size(), 5u);
    EXPECT_EQ(titles[0], "Base");
    EXPECT_EQ(titles[1], "Spearman");
    // Both rows with the same new key are kept, in either order.
    EXPECT_TRUE((titles[2] == "new a" && titles[3] == "new b") ||
                (titles[2] == "new b" && titles[3] == "new a"));
    EXPECT_EQ(titles[4], "Major");

    // Two given rows that find one existing row fail, and nothing changes.
    const auto* before = &builder.Build().Get<UnitConfigTable>();
    try {
        builder.Diff(std::vector<UnitConfig>{{.Type = UnitType::Troop, .Id = 1, .Title = "x"},
                                             {.Type = UnitType::Troop, .Id = 1, .Title = "y"}});
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.Kind(), ConfigErrorKind::DuplicateKey);
        EXPECT_STREQ(error.what(), "unit_config: two given rows have the key (Troop, 1)");
    }
    EXPECT_EQ(&builder.Build().Get<UnitConfigTable>(), before);

    // In the bot table a row of an existing chapter replaces one row of it, whatever its level.
    builder.ReplaceAll(std::vector<LevelBotConfig>{{.Chapter = 1, .Level = 1}, {.Chapter = 2, .Level = 1}});
    // The key is Chapter alone, so level 7 replaces the row (2, 1) and isn't added beside it: 21
    // becomes 27.
    builder.Diff(std::vector<LevelBotConfig>{{.Chapter = 2, .Level = 7}});
    EXPECT_EQ(Chapters(builder.Build()), (std::vector<std::int32_t>{11, 27}));
}

} // namespace
