/*
 * Builds database images, loads them through MemoryDatabase and checks the exact bytes, the rows,
 * the errors and the schema. Two routes lead to an image: DatabaseBuilder, whose output is
 * compared byte for byte, and the local Image helper, which writes a header by hand so that
 * offsets, lengths and names can be wrong on purpose. Plain supplies uncompressed row blocks for
 * the second route. The load tests then query typed tables, write them back, or match a part of
 * the error text. ThreadNotingResolver stands in for the normal resolver chain to show which
 * threads do the loading.
 */
#include "SampleRows.h"

#include "config/ConfigResolvers.h"
#include "serialization/Lz4Block.h"
#include "serialization/Serializer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <sstream>
#include <thread>

using namespace Game::Config;
using Game::Config::test::SampleRows;
using mox::serialization::ErrorKind;
using mox::serialization::SerializationError;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that hex constants and character literals can stand in one list; each is narrowed
// to a byte, so values must stay within 0 to 255.
Bytes Hex(std::initializer_list<int> bytes) {
    Bytes out;
    for (const int b : bytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// An image whose header maps each name to the given [offset, length], followed by `area`.
Bytes Image(const std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>& entries,
            const Bytes& area) {
    // The entries are a vector of tuples and not a map, so that a name can occur twice. Nothing is
    // checked here: negative, overlapping or too large ranges reach the loader as given.
    Bytes image;
    mox::serialization::MessagePackWriter writer(image);
    writer.WriteMapHeader(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [name, offset, length] : entries) {
        writer.WriteString(name);
        writer.WriteArrayHeader(2);
        writer.WriteInt(offset);
        writer.WriteInt(length);
    }
    // Offsets count from this point, the first byte after the header, so they don't depend on how
    // long the header came out.
    image.insert(image.end(), area.begin(), area.end());
    return image;
}

// Serialize writes the rows in the order given and without compression. Unlike DatabaseBuilder it
// doesn't sort, so a caller that needs key order must pass the rows that way.
Bytes Plain(const std::vector<UnitConfig>& rows) {
    return mox::serialization::Serialize(rows, {.Resolver = &ConfigResolverChain()});
}

TEST(DatabaseBuilderTest, HeaderAndBlockBytesAreExact) {
    // 0x80 is a MessagePack map with no entries: without tables, the header is the whole image.
    EXPECT_EQ(DatabaseBuilder().BuildImage(), Hex({0x80}));

    // An appended table without rows still gets an entry. 0x81 is a map of one, 0xac a string of
    // 12 characters, 0x92 the pair. Offset 0 and length 1 are each written as a five-byte int32
    // (0xd2) although they would fit in one byte, and the block is the single byte 0x90, an empty
    // array.
    const auto empty = DatabaseBuilder().Append(std::vector<Devices>{}).BuildImage();
    EXPECT_EQ(empty, Hex({0x81, 0xac, 't',  'e', 's', 't', '_', 'd',  'e', 'v', 'i', 'c', 'e',
                          's',  0x92, 0xd2, 0,   0,   0,   0,   0xd2, 0,   0,   0,   1,   0x90}));

    // Devices rows of 63 and 64 encoded bytes: [[id, ""]] is 1 + 1 + (1 + n) + 1 bytes.
    const auto image = [](std::size_t idLength) {
        return DatabaseBuilder().Append(std::vector<Devices>{{std::string(idLength, 'x'), ""}}).BuildImage();
    };
    // One byte for the map, 13 for the name (a length byte and 12 characters) and 11 for the pair
    // (an array byte and two five-byte integers), so the table area starts at byte 25.
    const std::size_t header = 1 + 13 + 11;
    // 58 + 5 = 63 bytes stays plain and 59 + 5 = 64 is compressed, which pins the threshold from
    // both sides.
    const auto plain63 = image(58), compressed64 = image(59); // str8: 1 + 1 + (2 + n) + 1 = n + 5
    EXPECT_EQ(plain63.size(), header + 63);
    EXPECT_EQ(plain63[header], 0x91);
    // The checks below read up to eight bytes past the header, so the size must be asserted before
    // indexing.
    ASSERT_GT(compressed64.size(), header + 7);
    // An ext 8 header (0xc7) carries a length byte before its type and takes three bytes; the
    // fixed-size forms 0xd7 and 0xd8 have no length byte and take two. Either way the type is the
    // header's last byte, and the uncompressed size follows as a five-byte int32.
    const std::size_t extHeader = compressed64[header] == 0xc7 ? 3 : 2;
    ASSERT_TRUE(compressed64[header] == 0xc7 || compressed64[header] == 0xd7 || compressed64[header] == 0xd8)
        << int(compressed64[header]) << " size " << compressed64.size();
    EXPECT_EQ(compressed64[header + extHeader - 1], 0x63);
    EXPECT_EQ(Bytes(compressed64.begin() + static_cast<std::ptrdiff_t>(header + extHeader),
                    compressed64.begin() + static_cast<std::ptrdiff_t>(header + extHeader + 5)),
              Hex({0xd2, 0, 0, 0, 64}));
}

TEST(DatabaseBuilderTest, SortsRowsAndRefusesATableTwice) {
    DatabaseBuilder builder;
    // The order expected below is by character code, not alphabetical: 'B' is 0x42 and 'a' is
    // 0x61, so "B" comes first, and "a" precedes the longer "ab".
    builder.Append(std::vector<SoundConfig>{{"a"}, {"B"}, {"ab"}});
    EXPECT_THROW(
        try { builder.Append(std::vector<SoundConfig>{{"c"}}); } catch (const ConfigError& error) {
            EXPECT_EQ(error.Kind(), ConfigErrorKind::InvalidOperation);
            EXPECT_STREQ(error.what(), "TableName is already appended in builder. TableName: sound_config "
                                       "Type:Game.Configs.Audio.SoundConfig");
            // Rethrown so that EXPECT_THROW sees the exception; the inner catch exists only to
            // look at its kind and text.
            throw;
        },
        ConfigError);
    // The builder stays usable after the refused append and still holds the three rows of the
    // first one, without "c".
    const MemoryDatabase database(builder.BuildImage());
    const auto& sounds = database.Get<SoundConfigTable>();
    ASSERT_EQ(sounds.Count(), 3u);
    EXPECT_EQ(sounds.Rows()[0].SoundType, "B");
    EXPECT_EQ(sounds.Rows()[1].SoundType, "a");
    EXPECT_EQ(sounds.Rows()[2].SoundType, "ab");
}

TEST(MemoryDatabaseTest, EveryTableRoundTripsThroughTheImage) {
    const SampleRows sample;
    const auto image = sample.Image();
    const MemoryDatabase database(image);
    // Only the bot table repeats its primary key, Chapter, as it always does.
    const auto report = database.Validate();
    // Validate reports repeated keys in its result and doesn't throw, and loading has already
    // accepted them.
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_EQ(report.Failures[0].Message, "Unique failed: Chapter, value = 1");

    EXPECT_EQ(database.Get<UnitConfigTable>().FindByTypeAndId({UnitType::General, 1}).Title, "Captain");
    EXPECT_EQ(
        database.Get<UnitConfigTable>().FindByTypeAndRarity({UnitType::Troop, UnitRarity::Common}).Count(),
        1);
    EXPECT_EQ(
        database.Get<UnitUpgradeConfigTable>().FindByTypeAndIdAndUpgrade({UnitType::Troop, 1, 2}).MaxHealth,
        60);
    const auto bots = database.Get<LevelBotConfigTable>().FindByChapterAndLevel({1, 1});
    ASSERT_EQ(bots.Count(), 1);
    EXPECT_EQ(bots[0].Units.size(), 2u);
    EXPECT_EQ(bots[0].SpawnGroups[0].DelayFrom, 2.5f);
    EXPECT_EQ(bots[0].Building.VisualAddress, "base");
    const auto* win =
        database.Get<LevelRewardConfigTable>().TryFindByChapterAndLevelAndOutcome({1, 1, BattleOutcome::Win});
    // A TryFind method answers a pointer, null when no row has the key, so this must stop the test
    // before the pointer is used.
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Rewards[1], (Game::Currency::PlayerCurrency{Game::Currency::CurrencyType::Unit, 1, 3}));
    EXPECT_EQ(database.Get<ShopCommerceConfigTable>()
                  .TryFindByTarget(Game::Commerce::CommerceTarget::Coins())
                  ->Title,
              "Bag of coins");
    EXPECT_EQ(database.Get<FakePvpConfigTable>().TryFindById(5)->General.VisualAddress, "general_b");
    EXPECT_EQ(
        database.Get<TutorialConfigTable>().TryFindByTutorial("tutorial_welcome")->Steps[0].TextBox.Text,
        "Welcome!");
    EXPECT_EQ(database.Get<PvpRewardConfigTable>().All().First().Cups, 100);
    EXPECT_EQ(database.Get<RegularSummonConfigTable>().TryFindCircularBySequenceIndex(2)->UnitId, 3);

    // Written again from the loaded tables, the image comes out byte for byte the same.
    EXPECT_EQ(database.ToDatabaseBuilder().BuildImage(), image);
    // WriteImage to a stream and BuildImage to a buffer must give identical bytes.
    std::ostringstream stream;
    database.ToDatabaseBuilder().WriteImage(stream);
    EXPECT_EQ(stream.str(), std::string(image.begin(), image.end()));
}

TEST(MemoryDatabaseTest, MissingTablesAreEmptyAndNamesAreExact) {
    const MemoryDatabase none(Hex({0x80}));
    // The table type travels as an empty type_identity argument, from which the lambda deduces
    // Table. A table added to ForEachTableType is therefore covered without a change here.
    ForEachTableType(
        [&]<class Table>(std::type_identity<Table>) { EXPECT_EQ(none.Get<Table>().Count(), 0u); });
    // In contrast to the TryFind methods, FindBy on a unique key throws ConfigError when there is
    // no row.
    EXPECT_THROW((void)none.Get<UnitConfigTable>().FindByTypeAndId({UnitType::Building, 1}), ConfigError);

    const SampleRows sample;
    DatabaseBuilder builder;
    builder.Append(sample.Units).Append(sample.Sounds);
    const MemoryDatabase some(builder.BuildImage());
    EXPECT_EQ(some.Get<ShopProductConfigTable>().Count(), 0u);
    EXPECT_EQ(some.Get<UnitConfigTable>().Count(), 3u);
    // The lookup by name and the lookup by type must lead to the same table object, not to equal
    // copies.
    EXPECT_EQ(some.GetTable("unit_config"), &some.Get<UnitConfigTable>());
    EXPECT_EQ(some.GetTable("Unit_config"), nullptr);
    EXPECT_EQ(some.GetTable("unit_configs"), nullptr);
}

TEST(MemoryDatabaseTest, AllThreeBlockFormsLoadTheSameRows) {
    const SampleRows sample;
    const auto plain = Plain({sample.Units[1], sample.Units[0], sample.Units[2]}); // in key order
    // The builder starts to compress at 64 bytes, as tested above; a shorter block would say
    // little about the compressed forms.
    ASSERT_GE(plain.size(), 64u);
    Bytes one, parts;
    mox::serialization::AppendLz4Framed(one, plain);
    mox::serialization::AppendLz4BlockArray(parts, plain, 40);
    for (const auto& block : {plain, one, parts}) {
        // The block starts after 50 bytes of something else, to show offsets count from the area.
        Bytes area(50, 0xc1);
        // The filler 0xc1 is the one byte that MessagePack never uses, so a read that starts at a
        // wrong offset fails and can't yield rows by chance.
        area.insert(area.end(), block.begin(), block.end());
        const MemoryDatabase database(
            Image({{"unit_config", 50, static_cast<std::int64_t>(block.size())}}, area));
        const auto& units = database.Get<UnitConfigTable>();
        ASSERT_EQ(units.Count(), 3u);
        EXPECT_EQ(units.FindByTypeAndId({UnitType::Troop, 1}).TargetAttack,
                  Shared::Simulation::Entities::Targeting::Ground |
                      Shared::Simulation::Entities::Targeting::Troops);
    }
}

// One case of the damage test: name labels the trace, and image is complete, header included.
struct BadImage {
    const char* name;
    Bytes image;
    std::string message; // a part of the error's text
};

TEST(MemoryDatabaseTest, DamagedImagesFailWithTypedErrors) {
    const SampleRows sample;
    const auto units = Plain(sample.Units);
    // The area is always the same good block; only the range claimed in the header varies, so a
    // failure comes from the range.
    const auto unitsAt = [&](std::int64_t offset, std::int64_t length) {
        return Image({{"unit_config", offset, length}}, units);
    };
    const auto size = static_cast<std::int64_t>(units.size());
    // A table of two rows, the first good and the second nil. Both blocks begin with a one-byte
    // array header, which holds for fewer than 16 rows. Hence the copy starts at byte 1 and takes
    // the size of a one-row block less one.
    Bytes nilRow = Hex({0x92});
    nilRow.insert(nilRow.end(), units.begin() + 1,
                  units.begin() + 1 + static_cast<std::ptrdiff_t>(Plain({sample.Units[0]}).size() - 1));
    nilRow.push_back(0xc0);
    // One row with a thirteenth element nested 5000 deep: skipped elements are bounded too.
    Bytes deep = Hex({0x91});
    const auto row = mox::serialization::Serialize(UnitConfig{}, {.Resolver = &ConfigResolverChain()});
    deep.insert(deep.end(), row.begin(), row.end());
    // Byte 0 is the outer array and byte 1 the row's own header, 0x9c for twelve elements. Raising
    // it to 0x9d makes the nested arrays appended next the thirteenth element.
    deep[1] = 0x9d;
    deep.insert(deep.end(), 5000, 0x91);
    // The empty array closes the innermost level, so the value is complete and only its depth can
    // be refused.
    deep.push_back(0x90);
    Bytes corrupt;
    mox::serialization::AppendLz4Framed(corrupt, units);
    // Damage starts at byte 12 so that the framing survives: an ext header takes at most six bytes
    // and the size after it five. The error then comes from the LZ4 data and not from the header.
    for (std::size_t i = 12; i < corrupt.size(); i += 5)
        corrupt[i] = 0xff;

    // 0xab announces the 11 characters of "unit_config"; the entry's value is nil where a pair
    // belongs.
    Bytes valueNil = Hex({0x81, 0xab});
    valueNil.insert(valueNil.end(), {'u', 'n', 'i', 't', '_', 'c', 'o', 'n', 'f', 'i', 'g', 0xc0});
    Bytes valueThree =
        Hex({0x81, 0xab, 'u', 'n', 'i', 't', '_', 'c', 'o', 'n', 'f', 'i', 'g', 0x93, 0, 0, 0});

    // The range cases sit right at the borders: offset size + 1 with length 0, and offset 1 with
    // length size, which ends one byte too far. Length 0 at offset 0 is a legal range, so that
    // error comes from decoding an empty block. The huge count claims 2147483647 entries with no
    // bytes behind them. In the last case the ext length 9 is the five-byte size and four data
    // bytes, so only the claimed size is wrong.
    const BadImage cases[] = {
        {"offset past the area", unitsAt(size + 1, 0), "lies outside the table area"},
        {"length past the area", unitsAt(1, size), "lies outside the table area"},
        {"negative offset", unitsAt(-1, 1), "lies outside the table area"},
        {"negative length", unitsAt(0, -1), "lies outside the table area"},
        {"zero length", unitsAt(0, 0), "unit_config: MessagePack: the bytes end"},
        {"header value nil", valueNil, "Data is Nil, ValueTuple can not be null."},
        {"header value of three", valueThree, "Invalid ValueTuple count"},
        {"table named twice", Image({{"unit_config", 0, size}, {"unit_config", 0, size}}, units), "twice"},
        {"header not a map", Hex({0x90}), "expected a map"},
        {"offset beyond 32 bits", unitsAt(1LL << 33, 1), "does not fit"},
        {"header cut short", Hex({0x81, 0xab, 'u', 'n'}), "exceeds the bytes left"},
        {"huge header count", Hex({0xdf, 0x7f, 0xff, 0xff, 0xff}), "exceeds the bytes left"},
        {"a nil row", Image({{"unit_config", 0, static_cast<std::int64_t>(nilRow.size())}}, nilRow),
         "unit_config: typecode is null"},
        {"deep nesting", Image({{"unit_config", 0, static_cast<std::int64_t>(deep.size())}}, deep),
         "nesting"},
        {"corrupt LZ4", Image({{"unit_config", 0, static_cast<std::int64_t>(corrupt.size())}}, corrupt),
         "LZ4"},
        {"claims 2 GiB",
         Image({{"unit_config", 0, 12}}, Hex({0xc7, 0x09, 0x63, 0xd2, 0x7f, 0xff, 0xff, 0xff, 0, 0, 0, 0})),
         "exceeds the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both error types are accepted, since a failure may come from the database or from the
        // decoder below it. An exception of another type escapes and fails the test.
        try {
            const MemoryDatabase database(c.image);
            // Reached only if the constructor returned. The failure isn't fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        } catch (const SerializationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The configuration's chain, noting the threads that ask it.
class ThreadNotingResolver final : public mox::serialization::IFormatterResolver {
public:
    // Loading threads may call this at the same time, so the set is changed under the lock. The
    // inner scope releases the lock before the chain is asked, which keeps the lookups themselves
    // from being serialised.
    [[nodiscard]] const void* Find(const mox::serialization::TypeEntry& type) const override {
        {
            const std::lock_guard lock(_mutex);
            _threads.insert(std::this_thread::get_id());
        }
        return ConfigResolverChain().Find(type);
    }
    // Answers a copy made under the lock, so the caller can examine it without holding the mutex.
    [[nodiscard]] std::set<std::thread::id> Threads() const {
        const std::lock_guard lock(_mutex);
        return _threads;
    }

private:
    // Both members are mutable because Find is const and yet has to record its caller.
    mutable std::mutex _mutex;
    mutable std::set<std::thread::id> _threads;
};

TEST(MemoryDatabaseTest, ParallelLoadsGiveTheSameTablesAndTheSameFailure) {
    const auto image = SampleRows().Image();
    const std::set<std::thread::id> caller{std::this_thread::get_id()};
    // Covers values below 1, the number of tables (19) and more workers than there are tables.
    for (const std::int32_t parallelism : {-5, 0, 1, 2, 4, 19, 64}) {
        SCOPED_TRACE(parallelism);
        const ThreadNotingResolver resolver;
        const MemoryDatabase database(image, &resolver, parallelism);
        // Compares whole images, so neither the rows nor their order may depend on which thread
        // finished first.
        EXPECT_EQ(database.ToDatabaseBuilder().BuildImage(), image);
        // Up to 1 the caller loads every table itself; above it, worker threads do.
        if (parallelism <= 1)
            EXPECT_EQ(resolver.Threads(), caller);
        else
            EXPECT_FALSE(resolver.Threads().contains(std::this_thread::get_id()));
    }

    // A damaged table among good ones: after every load has ended, its own error comes out.
    Bytes area = Hex({0x90}); // "sound_config": no rows
    const auto units = Plain(SampleRows().Units);
    // Half of the block is cut off while the header gives the shortened length. The range is
    // therefore valid and the failure arises while rows are decoded.
    area.insert(area.end(), units.begin(), units.begin() + static_cast<std::ptrdiff_t>(units.size() / 2));
    const auto damaged = Image(
        {{"sound_config", 0, 1}, {"unit_config", 1, static_cast<std::int64_t>(units.size() / 2)}}, area);
    for (const std::int32_t parallelism : {1, 3}) {
        SCOPED_TRACE(parallelism);
        try {
            const MemoryDatabase database(damaged, nullptr, parallelism);
            ADD_FAILURE() << "loaded";
        } catch (const SerializationError& error) {
            // rfind with start position 0 can match only at the beginning, so this asks whether
            // the text starts with the table's name.
            EXPECT_EQ(std::string(error.what()).rfind("unit_config: ", 0), 0u) << error.what();
        }
    }
}

TEST(MemoryDatabaseTest, ValidateNamesTheRepeatedRow) {
    const SampleRows sample;
    auto units = sample.Units;
    units.push_back(units[0]);
    // Only the key repeats now; a differing title doesn't make the row distinct.
    units.back().Title = "second spearman";
    DatabaseBuilder builder;
    builder.Append(units);
    // Building and loading both accept the repeated key; it is Validate that reports it.
    const auto report = MemoryDatabase(builder.BuildImage()).Validate();
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_EQ(report.Failures[0].Message, "Unique failed: (Type, Id), value = (Troop, 1)");
}

TEST(DatabaseSchemaTest, DescribesEveryTableOnce) {
    const auto& schema = MemoryDatabase::GetMetaDatabase();
    // The same object is answered on every call, so callers may keep the reference.
    EXPECT_EQ(&schema, &MemoryDatabase::GetMetaDatabase());
    EXPECT_EQ(schema.Count(), 19u);
    EXPECT_EQ(schema.Tables().front().TableName, "achievement_tier_config");
    EXPECT_EQ(schema.Tables().back().TableName, "unit_upgrade_config");

    const auto* units = schema.Find("unit_config");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->RowType, "Game.Configs.Player.UnitConfig");
    EXPECT_EQ(units->TableType, "UnitConfigTable");
    ASSERT_EQ(units->Columns.size(), 12u);
    EXPECT_EQ(units->Columns[6], (ColumnSchema{"SpawnCooldown", "float64"}));
    EXPECT_EQ(units->Columns[10], (ColumnSchema{"TargetSelf", "Targeting"}));
    ASSERT_EQ(units->Indexes.size(), 2u);
    EXPECT_EQ(units->Indexes[0], (IndexSchema{{"Type", "Id"}, true, true, "numeric, numeric"}));
    EXPECT_EQ(units->Indexes[1], (IndexSchema{{"Type", "Rarity"}, false, false, "numeric, numeric"}));
    // Find matches the whole name with its case; a prefix finds nothing.
    EXPECT_EQ(schema.Find("Unit_config"), nullptr);
    EXPECT_EQ(schema.Find("unit_confi"), nullptr);

    const auto* bots = schema.Find("level_bot_config");
    // Chapter has the same two flags as the unit table's primary key, although bot rows may share
    // a chapter. The schema states the key as declared; repeats show up only in Validate.
    EXPECT_EQ(bots->Indexes[0], (IndexSchema{{"Chapter"}, true, true, "numeric"}));
    EXPECT_EQ(bots->Columns[4].TypeName, "EnemyUnitData[]");
    const auto* products = schema.Find("iap_products");
    EXPECT_EQ(products->Columns.size(), 1u);
    EXPECT_EQ(products->Indexes[0].Comparison, "ordinal");
    // Column names keep their own spelling, here with a lower-case first letter.
    EXPECT_EQ(schema.Find("level_config")->Columns[3].Name, "energyRequired");
    EXPECT_EQ(schema.Find("tutorial_config")->Columns[1].TypeName, "TutorialStep[]");

    const auto first = CreateMetaTable<UnitConfigTable>(), second = CreateMetaTable<UnitConfigTable>();
    // Compares by value: two separately created descriptions of one table must agree.
    EXPECT_EQ(first, second);
    EXPECT_NE(&first, &second);
}

} // namespace
