/*
 * Exercises the MessagePack writer and reader beneath the formatters. Writer tests pass a callback
 * to Written and compare the bytes it produced with literal forms, many of them at the values
 * where one encoding gives way to the next. Reader tests hand over raw bytes and check the value
 * or the kind of SerializationError. A reader views bytes it does not own, so the buffer has to
 * outlive it; where both are temporaries, the read happens in the same expression.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mox::serialization;
using mox::serialization::test::Hex;

namespace {

// The writer appends to out through a reference, and the buffer is returned as soon as the
// callback ends, so there is no flush to call.
std::vector<std::uint8_t> Written(auto write) {
    std::vector<std::uint8_t> out;
    MessagePackWriter writer(out);
    write(writer);
    return out;
}

struct IntCase {
    std::int64_t value;
    std::vector<std::uint8_t> bytes;
};

// The values sit at the limits between forms: 127 is its own byte, 128 needs cc, and 256 needs cd.
// Negative numbers have one-byte forms down to -32; -33 becomes d0 df, as 256 - 33 is 0xdf.
TEST(MessagePackWriterTest, IntegersTakeTheirShortestFormAndReadBack) {
    const IntCase cases[] = {
        {0, Hex({0x00})},
        {127, Hex({0x7f})},
        {128, Hex({0xcc, 0x80})},
        {255, Hex({0xcc, 0xff})},
        {256, Hex({0xcd, 0x01, 0x00})},
        {65536, Hex({0xce, 0x00, 0x01, 0x00, 0x00})},
        {std::int64_t{1} << 32, Hex({0xcf, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})},
        {-1, Hex({0xff})},
        {-32, Hex({0xe0})},
        {-33, Hex({0xd0, 0xdf})},
        {-129, Hex({0xd1, 0xff, 0x7f})},
        {-32769, Hex({0xd2, 0xff, 0xff, 0x7f, 0xff})},
        {std::numeric_limits<std::int64_t>::min(), Hex({0xd3, 0x80, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto bytes = Written([&](MessagePackWriter& w) { w.WriteInt(c.value); });
        EXPECT_EQ(bytes, c.bytes);
        MessagePackReader reader(bytes);
        EXPECT_EQ(reader.ReadInt64(), c.value);
        // A right value with bytes left over would mean the reader mistook the length of the form.
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(MessagePackWriterTest, FloatsKeepTheirFloatFormEvenWhenWhole) {
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteFloat64(2.0); }),
              Hex({0xcb, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteFloat32(2.0f); }),
              Hex({0xca, 0x40, 0x00, 0x00, 0x00}));
}

// A short string's code is a0 plus its length, so 31 gives bf and is the last that fits; 32 moves
// to d9 with a length byte and 256 to da with two. An array of 15 still fits in 9f while 16 needs
// dc. Payloads of 8 and 16 bytes have extension codes of their own, so 17 falls to c7 with an
// explicit length.
TEST(MessagePackWriterTest, HeadersSwitchFormAtTheirLimits) {
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteString(std::string(31, 'x')); })[0], 0xbf);
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteString(std::string(32, 'x')); })[0], 0xd9);
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteString(std::string(256, 'x')); })[0], 0xda);
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteArrayHeader(15); }), Hex({0x9f}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteArrayHeader(16); }), Hex({0xdc, 0x00, 0x10}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteMapHeader(19); }), Hex({0xde, 0x00, 0x13}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteExtHeader(99, 8); }), Hex({0xd7, 0x63}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteExtHeader(99, 16); }), Hex({0xd8, 0x63}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteExtHeader(99, 17); }), Hex({0xc7, 0x11, 0x63}));
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteExtHeader(99, 256); }),
              Hex({0xc8, 0x01, 0x00, 0x63}));
    // Zero still takes five bytes, which gives the LZ4 length a fixed width.
    EXPECT_EQ(Written([](MessagePackWriter& w) { w.WriteInt32Fixed(0); }), Hex({0xd2, 0, 0, 0, 0}));
}

TEST(MessagePackWriterTest, TimestampsTakeTheShortestOfTheirThreeForms) {
    // 2024-01-01 00:00:00.5 UTC, and 0001-01-01 00:00:00, the zero moment of the saved record.
    const auto half = Written([](MessagePackWriter& w) { w.WriteTimestamp(1704067200, 500'000'000); });
    // The 64-bit form packs nanoseconds into the top 30 bits: 500,000,000 is 0x1dcd6500, and
    // shifted left by two it reads 77 35 94 00. The seconds fill the lower 34 bits, here
    // 0x65920080.
    EXPECT_EQ(half, Hex({0xd7, 0xff, 0x77, 0x35, 0x94, 0x00, 0x65, 0x92, 0x00, 0x80}));
    const auto zero = Written([](MessagePackWriter& w) { w.WriteTimestamp(-62135596800, 0); });
    EXPECT_EQ(zero, Hex({0xc7, 0x0c, 0xff, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xf1, 0x88, 0x6e, 0x09, 0x00}));
    const auto whole = Written([](MessagePackWriter& w) { w.WriteTimestamp(1, 0); });
    EXPECT_EQ(whole, Hex({0xd6, 0xff, 0, 0, 0, 1}));
    // Whole seconds past 32 bits need the 64-bit form, and seconds past 34 bits the 96-bit one.
    const auto past32 = Written([](MessagePackWriter& w) { w.WriteTimestamp(std::int64_t{1} << 32, 0); });
    EXPECT_EQ(past32, Hex({0xd7, 0xff, 0, 0, 0, 0x01, 0, 0, 0, 0}));
    const auto past34 = Written([](MessagePackWriter& w) { w.WriteTimestamp(std::int64_t{1} << 34, 0); });
    EXPECT_EQ(past34, Hex({0xc7, 0x0c, 0xff, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0}));
    EXPECT_EQ(MessagePackReader(past32).ReadTimestamp().Seconds, std::int64_t{1} << 32);
    EXPECT_EQ(MessagePackReader(past34).ReadTimestamp().Seconds, std::int64_t{1} << 34);
    for (const auto& bytes : {half, zero, whole})
        EXPECT_NO_THROW(MessagePackReader(bytes).ReadTimestamp());
    EXPECT_EQ(MessagePackReader(half).ReadTimestamp().Nanoseconds, 500'000'000u);
    EXPECT_EQ(MessagePackReader(zero).ReadTimestamp().Seconds, -62135596800);
}

struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ErrorKind kind;
};

// Each of these would make a trusting reader allocate or read far beyond six bytes.
TEST(MessagePackReaderTest, ClaimedSizesBeyondTheBytesAreRefusedBeforeUse) {
    // A count can be refused from the header alone, since an element takes at least one byte:
    // fifteen map entries need 30, and two are left.
    const BadCase cases[] = {
        {"array of 4 billion", Hex({0xdd, 0xff, 0xff, 0xff, 0xff, 0x00}), ErrorKind::Truncated},
        {"map of 4 billion", Hex({0xdf, 0xff, 0xff, 0xff, 0xff, 0x00}), ErrorKind::Truncated},
        {"fixmap of 15 in 3 bytes", Hex({0x8f, 0x01, 0x02}), ErrorKind::Truncated},
        {"string of 4 GiB", Hex({0xdb, 0xff, 0xff, 0xff, 0xff, 0x61}), ErrorKind::Truncated},
        {"bin of 4 GiB", Hex({0xc6, 0xff, 0xff, 0xff, 0xff, 0x61}), ErrorKind::Truncated},
        {"ext of 4 GiB", Hex({0xc9, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00}), ErrorKind::Truncated},
        {"int cut short", Hex({0xd2, 0x00, 0x01}), ErrorKind::Truncated},
        {"nothing at all", {}, ErrorKind::Truncated},
        {"the unused code", Hex({0xc1}), ErrorKind::BadFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessagePackReader reader(c.bytes);
        try {
            reader.Skip();
            ADD_FAILURE() << "no error";
        } catch (const SerializationError& error) {
            EXPECT_EQ(error.Kind(), c.kind) << error.what();
        }
    }
}

TEST(MessagePackReaderTest, NestingIsBoundedWhenSkippingAndWhenReadingRecords) {
    // Arrays of one, nested 100,000 deep around a zero. The bytes are well formed, so depth is the
    // only ground for refusal.
    std::vector<std::uint8_t> deep(100'000, 0x91);
    deep.push_back(0x00);
    MessagePackReader reader(deep);
    try {
        reader.Skip();
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::TooDeep);
    }

    // A record whose list holds records within records, one level past a small limit.
    auto options = test::TestOptions();
    // The sample, its list and the Inner in the list make three levels, so 2 is too few and 3 is
    // enough.
    options.MaxDepth = 2;
    const auto bytes = Serialize(test::Sample{.List = {{1, "a"}}}, test::TestOptions());
    EXPECT_THROW(Deserialize<test::Sample>(bytes, options), SerializationError);
    options.MaxDepth = 3;
    EXPECT_NO_THROW(Deserialize<test::Sample>(bytes, options));
}

TEST(MessagePackReaderTest, IntegersMustFitTheirFieldAndKindsMustMatch) {
    // 0x80000000 is 2147483648, one more than an int32 can hold, yet valid as unsigned.
    const auto big = Hex({0xce, 0x80, 0x00, 0x00, 0x00});
    EXPECT_EQ(MessagePackReader(big).ReadInteger<std::uint32_t>(), 0x80000000u);
    try {
        MessagePackReader(big).ReadInteger<std::int32_t>();
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::OutOfRange);
    }
    // ff is -1, which no unsigned field can hold; the two after it are nil and a string, wrong
    // kinds altogether.
    EXPECT_THROW(MessagePackReader(Hex({0xff})).ReadInteger<std::uint8_t>(), SerializationError);
    EXPECT_THROW(MessagePackReader(Hex({0xc0})).ReadInt64(), SerializationError);
    EXPECT_THROW(MessagePackReader(Hex({0xa1, 0x61})).ReadBool(), SerializationError);
    // A float field accepts both float forms and plain integers, as other writers produce them.
    EXPECT_EQ(MessagePackReader(Hex({0x02})).ReadFloat64(), 2.0);
    EXPECT_EQ(MessagePackReader(Hex({0xca, 0x3f, 0x00, 0x00, 0x00})).ReadFloat64(), 0.5);
    EXPECT_EQ(MessagePackReader(Hex({0xcb, 0x3f, 0xe0, 0, 0, 0, 0, 0, 0})).ReadFloat32(), 0.5f);
}

// Every prefix of a valid value is a clean error: the reader never reads past its span.
TEST(MessagePackReaderTest, EveryTruncationOfARecordFailsCleanly) {
    // 70000 takes five bytes, the 40-letter name has a separate length byte and Big needs nine
    // bytes, so cuts fall inside numbers, between a length and its text, and between fields.
    const test::Sample sample{.Id = 70000,
                              .Speed = 1.5,
                              .Name = std::string(40, 'n'),
                              .Nested = {3, "c"},
                              .List = {{1, "a"}, {2, "b"}},
                              .Maybe = test::Inner{4, "d"},
                              .Big = -5'000'000'000};
    const auto bytes = Serialize(sample, test::TestOptions());
    ASSERT_EQ(Deserialize<test::Sample>(bytes, test::TestOptions()), sample);
    // Once the array header is in, it promises ten fields, so a cut between two fields must be an
    // error too; defaults are for records whose header states fewer.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> prefix(bytes.begin(),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            Deserialize<test::Sample>(prefix, test::TestOptions());
            ADD_FAILURE() << "a prefix of " << length << " bytes read";
        } catch (const SerializationError& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Truncated) << length << ": " << error.what();
        }
    }
}

} // namespace
