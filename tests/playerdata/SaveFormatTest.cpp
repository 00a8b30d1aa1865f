/*
 * Pins down the byte layout of a save and how saves are read back, mended or refused. Plain and
 * PlainRecord produce the uncompressed MessagePack form, which is compared with hand-written hex
 * or fed to DecodeSave with single elements altered; EncodeSave produces the same content framed
 * as an LZ4 extension. Decoded and FailureOf wrap DecodeSave for the success and the failure path.
 * Expected bytes depend on field order, so moving a field of PlayerData breaks both the hex and
 * the element indexes used in the tests.
 */
#include "playerdata/SaveFormat.h"
#include "playerdata/NewPlayer.h"

#include "serialization/Serializer.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdlib>
#include <ctime>

namespace Shared::Entities::PlayerData {
namespace {

using mox::core::DateTime;
using mox::core::DateTimeKind;
using mox::serialization::ErrorKind;
using mox::serialization::SerializationError;
using Bytes = std::vector<std::uint8_t>;

// Starts from SaveOptions and switches off only the compression, so plain bytes differ from a save
// in the framing alone. The static is built once, which makes the returned reference valid for
// later calls.
const mox::serialization::SerializerOptions& PlainOptions() {
    static const auto options = [] {
        auto plain = SaveOptions();
        plain.BlockCompression = mox::serialization::Compression::None;
        return plain;
    }();
    return options;
}

template <class T>
Bytes Plain(const T& value) {
    return mox::serialization::Serialize(value, PlainOptions());
}

// Four chars hold the longest piece: a space, two hex digits and the terminating zero. The first
// byte gets no leading space, so {0x92, 0x01} becomes "92 01".
std::string Hex(const Bytes& bytes) {
    std::string text;
    char digits[4];
    for (const auto byte : bytes) {
        std::snprintf(digits, sizeof digits, text.empty() ? "%02x" : " %02x", byte);
        text += digits;
    }
    return text;
}

/// A plain PlayerData array of `elements` elements: the fields of `data` as far as they go,
/// then nils.
Bytes PlainRecord(
    const PlayerData& data, std::uint32_t elements,
    const std::function<void(std::size_t, mox::serialization::MessagePackWriter&)>& override = {}) {
    // The writer appends straight to this vector, which is what lets the size check below detect
    // whether an override wrote something.
    Bytes out;
    mox::serialization::MessagePackWriter writer(out);
    writer.WriteArrayHeader(elements);
    mox::core::ForEachFieldIndexed(data, [&](auto index, std::string_view, const auto& field) {
        // Fields past the announced count are dropped. With 15 elements, indexes 0 to 14 are
        // written and the last four of the 19 fields are missing.
        if (index >= elements) return;
        if (override) {
            // An override replaces a field by writing a value and keeps it by writing nothing. It
            // must write exactly one complete value, nested elements included, or the following
            // fields shift against the array header.
            const auto before = out.size();
            override(index, writer);
            if (out.size() != before) return;
        }
        mox::serialization::WriteValue(writer, field, PlainOptions());
    });
    // Elements beyond the known fields are the text "extra", so that a reader has to skip real
    // content. With 21 elements and 19 fields, two of them are added.
    for (std::uint32_t i = mox::core::FieldCount<PlayerData>; i < elements; ++i)
        writer.WriteString("extra");
    return out;
}

// A nil save decodes to a null pointer, not to an error. Throwing here keeps the tests from
// dereferencing it, and the runtime_error cannot be mistaken for a SerializationError.
PlayerData Decoded(const Bytes& bytes) {
    auto data = DecodeSave(bytes);
    if (!data) throw std::runtime_error("the save decoded to nil");
    return *data;
}

// Returns the kind of the SerializationError that DecodeSave throws; other exceptions escape and
// fail the test. If the bytes decode after all, the failure is recorded and NoFormatter is
// returned merely as a filler, so no caller should expect that kind.
ErrorKind FailureOf(const Bytes& bytes) {
    try {
        DecodeSave(bytes);
    } catch (const SerializationError& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "decoded: " << Hex(bytes);
    return ErrorKind::NoFormatter;
}

TEST(PlayerDataRecord, ABareRecordHasEveryMemberButNoProgressLists) {
    const PlayerData data;
    // Absent and empty lists are different states: an absent one is written as nil and an empty
    // one as an array of length zero. The purchase lists checked below start out present and
    // empty, unlike these.
    EXPECT_FALSE(data.Units.has_value());
    EXPECT_FALSE(data.DeckData->Decks.has_value());
    EXPECT_EQ(data.DeckData->CurrentDeck, (DeckAddress{0, DeckType::None}));
    EXPECT_FALSE(data.TutorialData->Completed.has_value());
    EXPECT_FALSE(data.AchievementData->ClaimedTiers.has_value());
    EXPECT_EQ(data.SerializedAt.Ticks(), 0);
    EXPECT_EQ(data.LastUpdate, DateTime::MinValue());
    EXPECT_EQ(data.SettingData, SettingData::On());
    EXPECT_EQ(data.IapData, IAPData::WithEmptyLists());
    EXPECT_EQ(data.Identity, Identity{});
    EXPECT_EQ(Purchase("gems_1", std::vector<CurrencyItems>(2)).ToString(), "gems_1 :: Count = 2");
}

TEST(SaveFormat, KnownValuesHaveTheirExactBytes) {
    struct Case {
        const char* Name;
        Bytes Encoded;
        const char* Expected;
    };
    // The rows show one rule each. Records are arrays without field names, so a troop is 94 for
    // four elements and then its values, with Troop as 2 and Seen as 0. Half a second is
    // 500,000,000 ns, stored shifted left by two bits as 77 35 94 00, followed by the seconds 65
    // 92 00 80. A whole second needs only the four bytes of seconds.
    const Case cases[] = {
        {"an owned troop", Plain(UnitData{1, UnitType::Troop, 1, UnitUnlockedState::Seen}), "94 01 02 01 00"},
        {"the main deck's address", Plain(DeckAddress{1, DeckType::Main}), "92 01 01"},
        {"audio on", Plain(SettingData::On()), "92 c3 c3"},
        {"an absent list", Plain(std::optional<std::vector<UnitData>>{}), "c0"},
        {"a moment with half a second", Plain(DateTime(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc)),
         "d7 ff 77 35 94 00 65 92 00 80"},
        {"a whole-second moment", Plain(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)),
         "d6 ff 65 92 00 80"},
        {"the zero moment", Plain(DateTime{}), "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00"},
        {"a price keeps its scale", Plain(mox::core::Decimal::Parse("1.50")), "a4 31 2e 35 30"},
        {"the safe's coins are float 32", Plain(IdleData{DateTime(1970, 1, 1, DateTimeKind::Utc), 2.0F, 3}),
         "93 d6 ff 00 00 00 00 ca 40 00 00 00 03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.Encoded), c.Expected) << c.Name;
}

/// Every member present and every list non-empty, with integers that need each of the shortest
/// forms and moments in each of the three timestamp sizes.
PlayerData FullyPopulatedRecord() {
    PlayerData data;
    // The half second forces the 64-bit timestamp. LastUpdate below has whole seconds and takes
    // the 32-bit form, while the zero moment in IdleData lies before 1970 and needs 96 bits.
    data.SerializedAt = DateTime(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc);
    // Eighteen fields exceed the 15 that a one-byte array header can hold, hence dc 00 12 in the
    // expected bytes. The values sit on the edges of the integer forms: 127 is 7f but 128 is cc
    // 80, and -32 is e0 but -33 is d0 df.
    data.Stats = Stats{.Experience = 0,
                       .Level = 1,
                       .PrivacyPolicyAccepted = true,
                       .SummonedRegularUses = 200,
                       .SummonedSpecialUses = -33,
                       .PrivacyPolicyAnalyticsAccepted = false,
                       .PrivacyPolicyAdvertisingAccepted = true,
                       .NextAdsCapRefresh = 1'704'153'600,
                       .AdsWatchedDaily = -1,
                       .GeneralAbilityTimesUsed = 70'000,
                       .ArenaGamesPlayed = 300,
                       .AttemptsToBeatCurrentCampaignLevel = -200,
                       .FirstPvpBonus = true,
                       .PvpDifficulty = 4,
                       .PvpNormalIndex = 127,
                       .PvpHardIndex = 128,
                       .AvatarId = -32,
                       .FirstPlayTime = 5'000'000'000};
    // The balances cover the wider forms: -129 no longer fits int 8 and becomes d1 ff 7f, 65,536
    // needs 32 bits, and -2,147,483,649 is one below the int 32 range, so it takes the nine-byte
    // d3 form.
    data.Currencies = Currencies{.Coins = 123'456,
                                 .Cups = -129,
                                 .Gems = 255,
                                 .SummonRegular = 65'536,
                                 .SummonSpecial = -2'147'483'649,
                                 .Energy = 200};
    const UnitData base{1, UnitType::Building, 1, UnitUnlockedState::Seen};
    const UnitData troop{7, UnitType::Troop, 3, UnitUnlockedState::New};
    const UnitData general{2, UnitType::General, 1, UnitUnlockedState::Shown};
    data.Units = std::vector{base, troop, general};
    data.Chapter = 2;
    data.Level = 5;
    const DeckAddress main{1, DeckType::Main};
    data.DeckData =
        DeckData{.CurrentDeck = main,
                 .Decks = std::vector{
                     Deck{.Address = main, .Units = std::vector{troop, UnitData{}}, .General = general}}};
    // The second text has 35 characters, more than the 31 a one-byte string header allows, so it
    // is written with d9 23; "intro" gets by with a5.
    data.TutorialData =
        Tutorial{.Completed = std::vector<std::string>{"intro", "first-arena-battle-with-the-general"}};
    data.AchievementData = AchievementData{.LastSeenProgress = 1000, .ClaimedTiers = std::vector{1, 2, 300}};
    data.IntroCompleted = true;
    data.IdleData = IdleData{.Updated = DateTime{}, .Amount = 2.5F, .Max = 60};
    // The euro sign takes three bytes in UTF-8, so the six characters of the price label have the
    // length byte a8, for eight bytes. The missing last detail is written as c0, which keeps the
    // array at four elements.
    data.IapData = IAPData{
        .Purchases =
            std::vector{Purchase("gems_1", std::vector{CurrencyItems(4, 500, 0), CurrencyItems(5, 1, 7)})},
        .Products =
            std::vector{StoreProduct{"gems_1", "Gems", "4,99 €", mox::core::Decimal::Parse("4.990"), "EUR"}},
        .Details = std::vector{PurchaseData{"gems_1", "shop", "offer", std::nullopt}}};
    data.FooterNotificationData = FooterNotificationData{true, false, true, false, true};
    data.Identity = Identity{"p-17", "Ann", "fb1", "Ann", "Lee", "ann@example.com"};
    data.SettingData = SettingData{.Music = true, .Sound = false};
    data.LastUpdate = DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    data.ResearchLevel = 3;
    data.TotalLevel = 12;
    data.AdjustTelemetryHistory = AdjustTelemetryHistory{1, 1, 0, 1, 40};
    return data;
}

TEST(SaveFormat, AFullyPopulatedRecordHasItsExactBytes) {
    // Worked out from the layout rules by hand, not by this code: array 16 of 19, SerializedAt
    // (timestamp 64), Stats (array 16 of 18), Currencies, Units, Chapter, Level, DeckData,
    // TutorialData, AchievementData, IntroCompleted, IdleData (zero moment as timestamp 96, coins as
    // float 32), IapData, FooterNotificationData, Identity, SettingData, LastUpdate (timestamp 32),
    // ResearchLevel, TotalLevel, AdjustTelemetryHistory.
    const std::string expected = "dc 00 13 d7 ff 77 35 94 00 65 92 00 80 dc 00 12 00 01 c3 cc c8 d0 df c2 "
                                 "c3 ce 65 93 52 00 ff ce 00 01 11 70 cd 01 2c d1 ff 38 c3 04 7f cc 80 e0 "
                                 "cf 00 00 00 01 2a 05 f2 00 96 ce 00 01 e2 40 d1 ff 7f cc ff ce 00 01 00 "
                                 "00 d3 ff ff ff ff 7f ff ff ff cc c8 93 94 01 01 01 00 94 07 02 03 02 94 "
                                 "02 03 01 01 02 05 92 92 01 01 91 93 92 01 01 92 94 07 02 03 02 94 00 00 "
                                 "00 00 94 02 03 01 01 91 92 a5 69 6e 74 72 6f d9 23 66 69 72 73 74 2d 61 "
                                 "72 65 6e 61 2d 62 61 74 74 6c 65 2d 77 69 74 68 2d 74 68 65 2d 67 65 6e "
                                 "65 72 61 6c 92 cd 03 e8 93 01 02 cd 01 2c c3 93 c7 0c ff 00 00 00 00 ff "
                                 "ff ff f1 88 6e 09 00 ca 40 20 00 00 3c 93 91 92 a6 67 65 6d 73 5f 31 92 "
                                 "93 04 cd 01 f4 00 93 05 01 07 91 95 a6 67 65 6d 73 5f 31 a4 47 65 6d 73 "
                                 "a8 34 2c 39 39 20 e2 82 ac a5 34 2e 39 39 30 a3 45 55 52 91 94 a6 67 65 "
                                 "6d 73 5f 31 a4 73 68 6f 70 a5 6f 66 66 65 72 c0 95 c3 c2 c3 c2 c3 96 a4 "
                                 "70 2d 31 37 a3 41 6e 6e a3 66 62 31 a3 41 6e 6e a3 4c 65 65 af 61 6e 6e "
                                 "40 65 78 61 6d 70 6c 65 2e 63 6f 6d 92 c3 c2 d6 ff 65 93 7d 25 03 0c 95 "
                                 "01 01 00 01 28";
    const PlayerData data = FullyPopulatedRecord();
    const Bytes plain = Plain(data);
    // Asserted, not merely expected, because the decompression below is measured against these
    // plain bytes.
    ASSERT_EQ(Hex(plain), expected);

    // The save frames those 341 bytes as one LZ4 block in extension 99: the shortest extension
    // header for the payload, the type, then d2 and the plain length in four bytes. Any standard
    // LZ4 block decoder must give the plain bytes back.
    const Bytes save = EncodeSave(data);
    ASSERT_GT(save.size(), 10U);
    // Counts the bytes before the extension's payload: marker, length and type. The length is one
    // byte after c7 and two big-endian bytes after c8, giving 3 or 4. The payload check in the
    // second branch rejects the longer header where the shorter one would do.
    std::size_t header = 0;
    std::size_t payload = 0;
    if (save[0] == 0xc7) {
        header = 3;
        payload = save[1];
    } else {
        ASSERT_EQ(save[0], 0xc8) << "a payload of 256 bytes or more takes ext 16";
        header = 4;
        payload = (std::size_t{save[1]} << 8) | save[2];
        EXPECT_GT(payload, 255U);
    }
    ASSERT_EQ(save.size(), header + payload);
    // The slice starts one byte before the payload to include the type: 63 is 99, d2 announces a
    // 32-bit integer, and 0x155 is 341, the plain length.
    EXPECT_EQ(Hex(Bytes(save.begin() + header - 1, save.begin() + header + 5)), "63 d2 00 00 01 55");
    // The buffer has exactly the plain size, so a block that expands further makes the decoder
    // return a negative value instead of writing past the end. Five payload bytes, the d2 and the
    // length, come before the block and are subtracted from its size.
    Bytes inflated(plain.size());
    const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(save.data() + header + 5),
                                            reinterpret_cast<char*>(inflated.data()),
                                            static_cast<int>(payload - 5), static_cast<int>(inflated.size()));
    EXPECT_EQ(decoded, static_cast<int>(plain.size()));
    EXPECT_EQ(inflated, plain);
    EXPECT_EQ(Decoded(save), data);
}

TEST(SaveFormat, ALocalMomentIsSavedAsItsUtcInstant) {
    // The old value is copied into a string because the pointer from getenv may become invalid
    // once setenv changes the variable.
    const char* old = std::getenv("TZ");
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TZ", "<+03>-3", 1);
    ::tzset();
    // 06:04:05 three hours east of Greenwich is 2024-01-02 03:04:05 UTC.
    const Bytes local = Plain(DateTime(2024, 1, 2, 6, 4, 5, DateTimeKind::Local));
    // An unset variable is removed again, not set to an empty text, so that later tests in this
    // process see the original zone. The check follows the restoring, so a mismatch cannot leave
    // the zone changed.
    if (previous)
        ::setenv("TZ", previous->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(Hex(local), "d6 ff 65 93 7d 25");
}

TEST(SaveFormat, MomentsComeBackAsUtcWithTheSameTicks) {
    // The third moment is 700 ns past a millisecond and before 1970, which tests single ticks
    // together with negative seconds. The year 2600 exceeds the 34 bits of seconds in the 64-bit
    // timestamp, which end in 2514, so it needs the 96-bit form.
    const DateTime moments[] = {
        DateTime{}, DateTime(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc),
        DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Unspecified).AddTicks(7),
        DateTime(2600, 5, 5, DateTimeKind::Utc), DateTime::MaxValue()};
    for (const auto moment : moments) {
        const auto back = mox::serialization::Deserialize<DateTime>(Plain(moment), PlainOptions());
        EXPECT_EQ(back.Ticks(), moment.Ticks()) << moment.ToString();
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
    // A timestamp beyond year 9999 is no moment of ours.
    Bytes beyond;
    // 300,000,000,000 seconds after 1970 fall in about the year 11476. MessagePack can express
    // that, so the refusal has to come from the conversion to DateTime.
    mox::serialization::MessagePackWriter(beyond).WriteTimestamp(300'000'000'000, 0);
    EXPECT_THROW(mox::serialization::Deserialize<DateTime>(beyond, PlainOptions()), SerializationError);
}

TEST(SaveFormat, AWholeRecordIsOneLz4BlockAndComesBackEqual) {
    PlayerData data = NewPlayerRecord();
    data.SerializedAt = DateTime(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc);
    data.IapData->Products->push_back(
        StoreProduct{"gems_1", "Gems", "4,99 €", mox::core::Decimal::Parse("4.990"), "EUR"});
    data.IapData->Purchases->push_back(Purchase("gems_1", std::vector{CurrencyItems(4, 500, 0)}));
    data.Identity->PlayerId = "p-17";

    const Bytes save = EncodeSave(data);
    const Bytes plain = Plain(data);
    ASSERT_GE(plain.size(), 64U);
    ASSERT_GE(save.size(), 8U);
    // ext 8 header, type 99, then d2 and the plain length in four big-endian bytes.
    EXPECT_EQ(save[0], 0xc7);
    // Marker, length and type take three bytes, and the length byte counts what follows them. This
    // holds only while the compressed record stays within 255 bytes; a much larger starting record
    // would switch to the c8 header and break these offsets.
    EXPECT_EQ(save[1], save.size() - 3);
    EXPECT_EQ(save[2], 0x63);
    EXPECT_EQ(save[3], 0xd2);
    EXPECT_EQ((save[4] << 24) | (save[5] << 16) | (save[6] << 8) | save[7], static_cast<int>(plain.size()));

    const PlayerData back = Decoded(save);
    EXPECT_EQ(back, data);
    // The text exposes the scale: a price that came back as 4.99 would fail here.
    EXPECT_EQ(back.IapData->Products->front().Price.ToString(), "4.990");
    EXPECT_EQ(EncodeSave(back), save) << "a read and rewritten save changed its bytes";
    // The plain form is read too, whatever its length, and so is a save with a stale tail.
    EXPECT_EQ(Decoded(plain), data);
    Bytes tailed = save;
    // The extension states its own length, so decoding stops at its end and the 300 leftover bytes
    // have no effect.
    tailed.insert(tailed.end(), 300, 0xee);
    EXPECT_EQ(Decoded(tailed), data);
    // A lone nil is a valid value and yields no record, whereas an empty input fails as Truncated
    // in a later test.
    EXPECT_EQ(DecodeSave(Bytes{0xc0}), nullptr);
}

TEST(SaveFormat, OlderAndNewerLayoutsRead) {
    const PlayerData base = NewPlayerRecord();
    {
        // Written before the last four fields existed.
        const PlayerData shortRecord = Decoded(PlainRecord(base, 15));
        EXPECT_EQ(shortRecord.LastUpdate, DateTime::MinValue());
        EXPECT_EQ(shortRecord.ResearchLevel, 0);
        EXPECT_EQ(shortRecord.TotalLevel, 0);
        EXPECT_EQ(shortRecord.AdjustTelemetryHistory, AdjustTelemetryHistory{});
        EXPECT_EQ(shortRecord.Units, base.Units);
    }
    EXPECT_EQ(Decoded(PlainRecord(base, 21)), base) << "two unknown trailing elements";

    // Builds a complete 19-element record in which only the element at the given index is nil; for
    // other indexes the lambda writes nothing, so the field's own value is used.
    const auto withNil = [&](std::size_t at) {
        return Decoded(PlainRecord(base, 19, [at](std::size_t index, auto& writer) {
            if (index == at) writer.WriteNil();
        }));
    };
    // A nil settings element reads as both switches on, the same default as in a bare record. The
    // quiet record further down guards the opposite case: an explicit false, false must survive
    // and not be taken for missing settings.
    EXPECT_EQ(withNil(14).SettingData, SettingData::On());
    EXPECT_EQ(withNil(12).FooterNotificationData, FooterNotificationData{});
    EXPECT_FALSE(withNil(3).Units.has_value());
    PlayerData quiet = base;
    quiet.SettingData = SettingData{false, false};
    EXPECT_EQ(Decoded(EncodeSave(quiet)).SettingData, (SettingData{false, false}));
}

TEST(SaveFormat, BytesThatAreNoSaveFailAsSerializationErrors) {
    const Bytes save = EncodeSave(NewPlayerRecord());
    // The extension header still announces the full payload, so the missing five bytes show up as
    // Truncated before decompression can matter.
    Bytes truncated(save.begin(), save.end() - 5);
    Bytes corrupt = save;
    // Skips the three header bytes and the five bytes of d2 and length, then alters every third
    // byte of the compressed block. Which error results depends on where the damage is noticed, so
    // the check below only requires that decoding fails.
    for (std::size_t i = 8; i < corrupt.size(); i += 3)
        corrupt[i] ^= 0x5a;

    PlayerData generalless = NewPlayerRecord();
    const Bytes nilGeneral = PlainRecord(generalless, 19, [](std::size_t index, auto& writer) {
        if (index != 6) return;
        // DeckData [address, [[address, slots, nil]]]
        writer.WriteArrayHeader(2);
        mox::serialization::WriteValue(writer, DeckAddress{1, DeckType::Main}, PlainOptions());
        writer.WriteArrayHeader(1);
        writer.WriteArrayHeader(3);
        mox::serialization::WriteValue(writer, DeckAddress{1, DeckType::Main}, PlainOptions());
        writer.WriteNil();
        writer.WriteNil();
    });
    try {
        DecodeSave(nilGeneral);
        ADD_FAILURE() << "a deck without a general decoded";
    } catch (const SerializationError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::NullStruct);
        EXPECT_STREQ(error.what(), "typecode is null, struct not supported");
    }
    const Bytes nilBool = PlainRecord(generalless, 19, [](std::size_t index, auto& writer) {
        if (index == 9) writer.WriteNil();
    });
    const Bytes hugeChapter = PlainRecord(generalless, 19, [](std::size_t index, auto& writer) {
        // The shift needs the 64-bit operand, as shifting a 32-bit int by 40 is undefined. The
        // result, 1,099,511,627,776, is a well-formed integer but too large for the chapter, so
        // the kind is OutOfRange and not BadFormat.
        if (index == 4) writer.WriteInt(std::int64_t{1} << 40);
    });

    EXPECT_EQ(FailureOf(Bytes{}), ErrorKind::Truncated);
    EXPECT_EQ(FailureOf(truncated), ErrorKind::Truncated);
    EXPECT_NE(FailureOf(corrupt), ErrorKind::NoFormatter);
    EXPECT_EQ(FailureOf(nilBool), ErrorKind::BadFormat);
    EXPECT_EQ(FailureOf(hugeChapter), ErrorKind::OutOfRange);
    EXPECT_EQ(FailureOf(Bytes{0xa3, 'a', 'b', 'c'}), ErrorKind::BadFormat) << "a text is no record";
}

TEST(SaveFormat, MendingFillsWhatHidesNothingAndRefusesWhatCarriesProgress) {
    // Damaged tells whether MendLoadedRecord must report the loss. Statistics, balances, units and
    // decks carry progress, so filling them with defaults would pass off a broken save as a fresh
    // one; the other members may be filled in.
    struct Case {
        const char* Name;
        std::function<void(PlayerData&)> Damage;
        bool Damaged;
    };
    const Case cases[] = {
        {"no tutorial list", [](PlayerData& d) { d.TutorialData->Completed.reset(); }, false},
        {"no tutorial record", [](PlayerData& d) { d.TutorialData.reset(); }, false},
        {"no claimed tiers", [](PlayerData& d) { d.AchievementData->ClaimedTiers.reset(); }, false},
        {"no purchase lists", [](PlayerData& d) { d.IapData = IAPData{}; }, false},
        {"no identity", [](PlayerData& d) { d.Identity.reset(); }, false},
        {"no safe", [](PlayerData& d) { d.IdleData.reset(); }, false},
        {"no telemetry history", [](PlayerData& d) { d.AdjustTelemetryHistory.reset(); }, false},
        {"no statistics", [](PlayerData& d) { d.Stats.reset(); }, true},
        {"no balances", [](PlayerData& d) { d.Currencies.reset(); }, true},
        {"no owned units", [](PlayerData& d) { d.Units.reset(); }, true},
        {"no deck record", [](PlayerData& d) { d.DeckData.reset(); }, true},
        {"no deck list", [](PlayerData& d) { d.DeckData->Decks.reset(); }, true},
        {"a deck without slots", [](PlayerData& d) { d.DeckData->Decks->front().Units.reset(); }, true},
    };
    for (const auto& c : cases) {
        PlayerData data = NewPlayerRecord();
        c.Damage(data);
        // Copied after the damage and before mending, so that a refused record can be shown to be
        // untouched, with its missing part still missing.
        const PlayerData before = data;
        const auto damage = MendLoadedRecord(data);
        EXPECT_EQ(damage.has_value(), c.Damaged) << c.Name;
        if (c.Damaged) {
            EXPECT_EQ(data, before) << c.Name << ": a damaged record was changed";
            // A refused record keeps its gaps, so the checks below apply only to mended ones. They
            // look at all the fillable members in each case, not just the one removed, and so also
            // catch a mend that drops something else.
            continue;
        }
        EXPECT_TRUE(data.TutorialData && data.TutorialData->Completed) << c.Name;
        EXPECT_TRUE(data.AchievementData && data.AchievementData->ClaimedTiers) << c.Name;
        EXPECT_TRUE(data.IapData && data.IapData->Purchases && data.IapData->Products &&
                    data.IapData->Details)
            << c.Name;
        EXPECT_TRUE(data.Identity && data.IdleData && data.AdjustTelemetryHistory) << c.Name;
    }
}

} // namespace
} // namespace Shared::Entities::PlayerData
