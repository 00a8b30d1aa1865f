/*
 * Covers the compressed framing around a serialized value: one LZ4 block in a MessagePack
 * extension of type 99, or an array of separate parts. Samples are turned into plain bytes, framed
 * by the Append functions or by Serialize with the LZ4 options, and read back through Deserialize.
 * One test exchanges data with the msgpack and lz4 libraries, so agreement does not rest on our
 * own reader and writer matching each other. Others feed damaged or oversized input and expect an
 * error.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>
#include <lz4.h>
#include <msgpack.hpp>

using namespace mox::serialization;
using namespace mox::serialization::test;

namespace {

Sample Big(std::size_t names) {
    Sample sample{.Id = 7, .Speed = 0.25, .Name = "the name"};
    for (std::size_t i = 0; i < names; ++i)
        sample.List.push_back({static_cast<std::int32_t>(i), "row " + std::to_string(i)});
    return sample;
}

std::vector<std::uint8_t> Plain(const Sample& sample) { return Serialize(sample, TestOptions()); }

TEST(Lz4BlockTest, ShortValuesStayPlainAndLongerOnesAreOneBlock) {
    // 64 plain bytes is the smallest size that gets framed; at 63 the input comes out unchanged.
    const std::vector<std::uint8_t> plain63(63, 0xc0), plain64(64, 0xc0);
    std::vector<std::uint8_t> framed63, framed64;
    AppendLz4Framed(framed63, plain63);
    AppendLz4Framed(framed64, plain64);
    EXPECT_EQ(framed63, plain63);
    // The extension's payload starts with the plain length as d2 and 32 bits, then the LZ4 block.
    ASSERT_GE(framed64.size(), 8u);
    // c7 carries a length byte before the type, so its header is three bytes; the fixed-size codes
    // have only code and type. Either way the type is the last header byte.
    const std::size_t header = framed64[0] == 0xc7 ? 3 : 2;
    EXPECT_EQ(framed64[header - 1], 0x63);
    EXPECT_EQ(std::vector(framed64.begin() + header, framed64.begin() + header + 5),
              Hex({0xd2, 0, 0, 0, 64}));
}

TEST(Lz4BlockTest, AllThreeFormsReadToTheSameValue) {
    const Sample sample = Big(40);
    const auto plain = Plain(sample);
    std::vector<std::uint8_t> one, parts, singlePart;
    AppendLz4Framed(one, plain);
    AppendLz4BlockArray(parts, plain, 100);
    AppendLz4BlockArray(singlePart, plain, 0);
    ASSERT_GT(plain.size(), 300u);
    EXPECT_LT(one.size(), plain.size());
    // Plain bytes are read with the LZ4 options too: the reader tells the forms apart from the
    // bytes, not from the options.
    for (const auto& bytes : {plain, one, parts, singlePart})
        EXPECT_EQ(Deserialize<Sample>(bytes, TestLz4Options()), sample);
    EXPECT_EQ(Serialize(sample, TestLz4Options()), one);
}

// Another MessagePack implementation and the bare LZ4 library read what we write and write what we read.
TEST(Lz4BlockTest, InteroperatesWithOtherImplementations) {
    const Sample sample = Big(12);
    const auto ours = Serialize(sample, TestLz4Options());
    const auto outer = msgpack::unpack(reinterpret_cast<const char*>(ours.data()), ours.size());
    ASSERT_EQ(outer.get().type, msgpack::type::EXT);
    const auto ext = outer.get().via.ext;
    ASSERT_EQ(ext.type(), 99);
    // The length takes the first five payload bytes, d2 and 32 bits, whatever its value, so the
    // block starts at offset 5.
    const auto length = msgpack::unpack(ext.data(), 5).get().as<std::int32_t>();
    std::vector<char> plain(static_cast<std::size_t>(length));
    // The call returns the number of bytes it decoded or a negative error, so equality also proves
    // the stated length exact.
    ASSERT_EQ(LZ4_decompress_safe(ext.data() + 5, plain.data(), static_cast<int>(ext.size - 5), length),
              length);
    const auto decoded = msgpack::unpack(plain.data(), plain.size());
    const auto& fields = decoded.get().via.array;
    ASSERT_EQ(fields.size, 10u);
    EXPECT_EQ(fields.ptr[0].as<int>(), 7);
    EXPECT_EQ(fields.ptr[1].as<double>(), 0.25);
    EXPECT_EQ(fields.ptr[4].as<std::string>(), "the name");
    EXPECT_EQ(fields.ptr[7].via.array.size, 12u);

    // Theirs: written element by element, the length as a plain positive integer.
    msgpack::sbuffer theirs;
    msgpack::packer packer(theirs);
    packer.pack_array(3);
    packer.pack(7);
    packer.pack(0.25);
    packer.pack_float(0.5f);
    const std::string text(200, 'z');
    std::vector<std::uint8_t> record;
    {
        msgpack::sbuffer body;
        msgpack::packer inner(body);
        inner.pack_array(5);
        inner.pack(-3);
        inner.pack(2.0); // whole-valued: their writer makes it an integer; our float fields take it
        inner.pack_float(0.5f);
        inner.pack(true);
        inner.pack(text);
        // The bound is the worst case for this input size, so compression cannot run out of room;
        // only the first size bytes are the block.
        std::vector<char> block(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(body.size()))));
        const int size = LZ4_compress_default(body.data(), block.data(), static_cast<int>(body.size()),
                                              static_cast<int>(block.size()));
        msgpack::sbuffer payload;
        msgpack::packer lengthPacker(payload);
        // The body is between 128 and 255 bytes long, so its length goes out as cc and one byte
        // instead of our d2 form, and the reader must find the block after either.
        lengthPacker.pack(static_cast<std::uint32_t>(body.size()));
        payload.write(block.data(), static_cast<std::size_t>(size));
        msgpack::sbuffer framed;
        msgpack::packer(framed).pack_ext(payload.size(), 99);
        framed.write(payload.data(), payload.size());
        record.assign(framed.data(), framed.data() + framed.size());
        framed.clear();
    }
    const auto read = Deserialize<Sample>(record, TestLz4Options());
    EXPECT_EQ(read.Id, -3);
    EXPECT_EQ(read.Speed, 2.0);
    EXPECT_EQ(read.Volume, 0.5f);
    EXPECT_TRUE(read.On);
    EXPECT_EQ(read.Name, text);
}

struct BadBlock {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ErrorKind kind;
};

TEST(Lz4BlockTest, BadBlocksAreTypedErrorsWithoutHugeAllocations) {
    const auto plain = Plain(Big(30));
    std::vector<std::uint8_t> good;
    AppendLz4Framed(good, plain);
    auto corrupt = good;
    // Damage starts at byte 10. The extension header and the stored length take at most nine
    // bytes, so they stay intact and the failure has to come from the block.
    for (std::size_t i = 10; i < corrupt.size(); i += 7)
        corrupt[i] ^= 0x5a;
    // The extension header still claims the full size, so the cut shows as missing bytes and not
    // as a bad block.
    auto cut = good;
    cut.resize(good.size() - 3);

    // An extension 99 of 9 payload bytes that claims 2 GiB of plain bytes.
    const auto bomb = Hex({0xc7, 0x09, 0x63, 0xd2, 0x7f, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00});
    // Within what 4 bytes can hold (255 each), but more than they decode to.
    const auto overclaim = Hex({0xd7, 0x63, 0xd2, 0x00, 0x00, 0x03, 0xfc, 0x1f, 0x61, 0x00});
    // Parts form whose one part claims more than the limit.
    const auto partBomb = Hex({0x92, 0xc7, 0x05, 0x62, 0xce, 0x10, 0x00, 0x00, 0x00, 0xc4, 0x01, 0x00});
    const auto negative = Hex({0xd6, 0x63, 0xff, 0x00, 0x00, 0x00});
    const auto lengthsWithoutParts = Hex({0x91, 0xd5, 0x62, 0x01, 0x02});

    const BadBlock cases[] = {
        {"corrupt block", corrupt, ErrorKind::BadCompression},
        {"cut block", cut, ErrorKind::Truncated},
        {"claims 2 GiB", bomb, ErrorKind::TooLarge},
        {"claims more than it holds", overclaim, ErrorKind::BadCompression},
        {"part over the limit", partBomb, ErrorKind::TooLarge},
        {"negative length", negative, ErrorKind::BadFormat},
        {"lengths without parts", lengthsWithoutParts, ErrorKind::BadFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Deserialize<Sample>(c.bytes, TestLz4Options());
            ADD_FAILURE() << "no error";
        } catch (const SerializationError& error) {
            EXPECT_EQ(error.Kind(), c.kind) << error.what();
        }
    }
}

TEST(Lz4BlockTest, TheUncompressedSizeIsBoundedByTheOptions) {
    const auto plain = Plain(Big(100));
    auto options = TestLz4Options();
    // One byte under the plain size is refused and the exact size is accepted, so the limit is
    // inclusive. It counts uncompressed bytes, not those of the frame.
    options.MaxUncompressedSize = plain.size() - 1;
    const auto framed = Serialize(Big(100), TestLz4Options());
    EXPECT_THROW(Deserialize<Sample>(framed, options), SerializationError);
    options.MaxUncompressedSize = plain.size();
    EXPECT_EQ(Deserialize<Sample>(framed, options), Big(100));
}

} // namespace
