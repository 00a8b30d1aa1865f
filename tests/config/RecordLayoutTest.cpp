/*
 * Pins the stored form of single records: serialised values are compared with literal MessagePack
 * bytes, and altered bytes are read back. Records are arrays whose element position decides the
 * field, so a changed field order, number width or element count breaks stored data. Serialize and
 * the Read helper share one set of options with the configuration's resolver chain. The last test
 * asks the table resolver and the generated resolver directly to show which types each one answers
 * for.
 */
#include "config/ConfigResolvers.h"
#include "serialization/Serializer.h"

#include <gtest/gtest.h>

using namespace Game::Config;
using namespace mox::serialization;
using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using Shared::Simulation::Entities::Targeting;

namespace {

// Built on first use and kept for the whole run, so the returned reference stays valid.
const SerializerOptions& Options() {
    static const SerializerOptions options{.Resolver = &ConfigResolverChain()};
    return options;
}

std::vector<std::uint8_t> Hex(std::initializer_list<int> bytes) {
    std::vector<std::uint8_t> out;
    for (const int b : bytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

template <class T>
T Read(const std::vector<std::uint8_t>& bytes) {
    return Deserialize<T>(bytes, Options());
}

// The expected bytes hold twelve values after 0x9c. 200 needs the uint8 form 0xcc 0xc8, while
// smaller numbers take one byte. Fields not set here still occupy their place, as 0xa0 (empty
// string) after the title and 0x00 after the cooldown. Ground | Troops is stored as the combined
// number 5.
TEST(RecordLayoutTest, UnitRowIsTwelveElementsInFieldOrder) {
    const UnitConfig unit{.Type = UnitType::Troop,
                          .Id = 1,
                          .EnergyCost = 200,
                          .Title = "Spear",
                          .Rarity = UnitRarity::Common,
                          .SpawnCooldown = 2,
                          .SpawnIdleTime = 0.5,
                          .SpawnType = UnitSpawnType::InTower,
                          .TargetSelf = Targeting::Ground | Targeting::Troops,
                          .TargetAttack = Targeting::Ground};
    const auto expected =
        Hex({0x9c, 0x02, 0x01, 0xcc, 0xc8, 0xa5, 'S', 'p', 'e', 'a', 'r',  0xa0, 0x01,
             0xcb, 0x40, 0,    0,    0,    0,    0,   0,   0, // whole-valued, still float 64
             0x00, 0xcb, 0x3f, 0xe0, 0,    0,    0,   0,   0,   0,   0x01, 0x05, 0x01});
    const auto bytes = Serialize(unit, Options());
    EXPECT_EQ(bytes, expected);
    const auto back = Read<UnitConfig>(bytes);
    EXPECT_EQ(back.Title, "Spear");
    EXPECT_EQ(back.TargetSelf, Targeting::Ground | Targeting::Troops);
    EXPECT_EQ(back.SpawnIdleTime, 0.5);
}

TEST(RecordLayoutTest, SharedValueRecordsAndFloat32Fields) {
    // Gems is type 4, 300 is 0x012c in the uint16 form, and the unused ID is still written as 0.
    EXPECT_EQ(Serialize(PlayerCurrency::Gems(300), Options()), Hex({0x93, 0x04, 0xcd, 0x01, 0x2c, 0x00}));
    // Integers take the shortest form for their value, not for their field's type: -1 is the
    // single byte 0xff, while 2^40 needs the full uint64.
    EXPECT_EQ(Serialize(Game::Commerce::CommerceTarget{Game::Commerce::ProductType::Energy, -1, 1LL << 40},
                        Options()),
              Hex({0x93, 0x03, 0xff, 0xcf, 0, 0, 0x01, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Serialize(Shared::Simulation::Commands::UnitConfigId{7, UnitType::General, 2}, Options()),
              Hex({0x93, 0x07, 0x03, 0x02}));
    // A float field is stored as float 32: 0xca and four bytes, where the double fields above take
    // 0xcb and eight.
    const SoundConfig sound{"Popup", "a", 1.0f, true, false, true};
    EXPECT_EQ(Serialize(sound, Options()), Hex({0x96, 0xa5, 'P', 'o', 'p', 'u', 'p', 0xa1, 'a', 0xca, 0x3f,
                                                0x80, 0, 0, 0xc3, 0xc2, 0xc3}));
}

TEST(RecordLayoutTest, ShortAndLongRowsReadWithDefaultsAndSkips) {
    // A currency of two elements has ID 0; of four, the fourth is skipped.
    EXPECT_EQ(Read<PlayerCurrency>(Hex({0x92, 0x03, 0x05})), (PlayerCurrency{CurrencyType::Unit, 5, 0}));
    EXPECT_EQ(Read<PlayerCurrency>(Hex({0x94, 0x03, 0x05, 0x09, 0xa1, 'x'})),
              (PlayerCurrency{CurrencyType::Unit, 5, 9}));
    // Even an empty array is a valid record and gives all defaults.
    EXPECT_EQ(Read<PlayerCurrency>(Hex({0x90})), PlayerCurrency{});

    // A level row of two elements.
    const auto level = Read<LevelConfig>(Hex({0x92, 0x02, 0x03}));
    EXPECT_EQ(level.Chapter, 2);
    EXPECT_EQ(level.Level, 3);
    // Elements that the row lacks leave their fields at the default values.
    EXPECT_FALSE(level.BossLevel);
    EXPECT_EQ(level.MapSize, 0);

    // A unit row of 14 elements: the last two are skipped, whatever they hold.
    auto unit =
        Serialize(UnitConfig{.Type = UnitType::Troop, .Id = 4, .TargetAttack = Targeting::Air}, Options());
    // 0x9c becomes 0x9e, so the header announces the two elements added next: the array [nil, "z"]
    // and a double. Skipping must consume each of them whole, however it is nested, or the bytes
    // after them would be misread.
    unit[0] = 0x9e;
    unit.insert(unit.end(), {0x92, 0xc0, 0xa1, 'z', 0xcb, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto wide = Read<UnitConfig>(unit);
    EXPECT_EQ(wide.Id, 4);
    EXPECT_EQ(wide.TargetAttack, Targeting::Air);

    // Only the product id is stored; the store's fields stay behind.
    ShopProductConfig product{.ProductId = "gems_small"};
    product.LocalizedPriceString = "$0.99";
    // One element: 0xaa announces the ten characters of the id, and the price string set above
    // leaves no trace.
    EXPECT_EQ(Serialize(product, Options()),
              Hex({0x91, 0xaa, 'g', 'e', 'm', 's', '_', 's', 'm', 'a', 'l', 'l'}));
    EXPECT_FALSE(Read<ShopProductConfig>(Serialize(product, Options())).LocalizedPriceString);

    // An enumeration keeps a number without a member.
    EXPECT_EQ(static_cast<int>(Read<RegularSummonConfig>(Hex({0x93, 0x00, 0xff, 0x63})).Rarity), 99);
}

TEST(RecordLayoutTest, NilForANestedValueRecordFailsAndNilListsAreEmpty) {
    FakePvpConfig pvp{.Id = 1};
    auto bytes = Serialize(pvp, Options());
    // Element 3, General: replace its 16-element array with nil.
    MessagePackReader reader(bytes);
    // After the outer header, three skips put the reader on element 3. Position then gives its
    // offset, and the raw value's size tells where the next element begins.
    reader.ReadArrayHeader();
    for (int i = 0; i < 3; ++i)
        reader.Skip();
    const std::size_t at = reader.Position();
    const auto general = reader.ReadRawValue();
    std::vector<std::uint8_t> broken(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // One value takes the place of one value, so the element count in the outer header stays right
    // and nil is the only thing wrong.
    broken.push_back(0xc0);
    broken.insert(broken.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + general.size()),
                  bytes.end());
    try {
        Read<FakePvpConfig>(broken);
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_STREQ(error.what(), "typecode is null, struct not supported");
    }

    // A list differs from a nested record here: nil in its place reads as an empty list and raises
    // no error.
    const auto tutorial = Read<TutorialConfig>(Hex({0x92, 0xa1, 't', 0xc0}));
    EXPECT_EQ(tutorial.Tutorial, "t");
    EXPECT_TRUE(tutorial.Steps.empty());
}

TEST(ConfigResolverTest, RowArraysComeFromTheTableResolverAndRecordsFromTheGeneratedOne) {
    const auto& tables = ConfigTableResolver::Instance();
    EXPECT_NE(tables.GetFormatter<std::vector<UnitConfig>>(), nullptr);
    // Asking twice gives the same formatter, so the pointer can be compared and kept.
    EXPECT_EQ(tables.GetFormatter<std::vector<UnitConfig>>(), tables.GetFormatter<std::vector<UnitConfig>>());
    // The table resolver answers null for all but arrays of table rows: a single row, an array of
    // another record and an array of arrays are refused. In a chain, null lets the next resolver
    // be asked.
    EXPECT_EQ(tables.GetFormatter<UnitConfig>(), nullptr);
    EXPECT_EQ(tables.GetFormatter<std::vector<PlayerCurrency>>(), nullptr);
    EXPECT_EQ(tables.GetFormatter<std::vector<std::vector<UnitConfig>>>(), nullptr);
    EXPECT_EQ(tables.GetFormatter<std::int32_t>(), nullptr);
    EXPECT_EQ(tables.GetFormatter<EnemyUnitData>(), nullptr);

    const auto& generated = GeneratedResolver::Instance();
    EXPECT_NE(generated.GetFormatter<UnitConfig>(), nullptr);
    EXPECT_NE(generated.GetFormatter<std::vector<PlayerCurrency>>(), nullptr);
    // The reverse side: arrays of table rows are missing here, so only the table resolver supplies
    // them, while the single row comes from this one.
    EXPECT_EQ(generated.GetFormatter<std::vector<UnitConfig>>(), nullptr);
    EXPECT_EQ(ConfigResolverChain().GetFormatter<UnitConfig>(), generated.GetFormatter<UnitConfig>());

    const std::vector<UnitConfig> three(3);
    const auto bytes = Serialize(three, Options());
    EXPECT_EQ(bytes[0], 0x93);
    // An array is one header byte and the rows back to back, each exactly as long as when written
    // alone.
    EXPECT_EQ(bytes.size(), 1 + 3 * Serialize(UnitConfig{}, Options()).size());
    EXPECT_EQ(Serialize(std::vector<UnitConfig>{}, Options()), Hex({0x90}));
    // Nil in place of a whole table's array also reads as no rows.
    EXPECT_TRUE(Read<std::vector<UnitConfig>>(Hex({0xc0})).empty());
}

} // namespace
