/*
 * Packs one MessagePack value into an LZ4 frame and unpacks it again. Both writers append to the
 * caller's buffer and share Compress, which yields a bare block that carries no length, so they
 * store the plain lengths beside it. Lz4Unframe looks at the leading bytes to choose a path,
 * passes each stored length through CheckedLength before sizing the scratch buffer, then lets
 * Decompress fill it. Input that matches neither compressed form comes back untouched.
 */
#include "serialization/Lz4Block.h"

#include "serialization/MessagePackReader.h"
#include "serialization/MessagePackWriter.h"

#include <lz4.h>

#include <limits>
#include <string>

namespace mox::serialization {

namespace {

// One LZ4 byte decodes to at most 255 bytes (a run of match-length bytes), so a claimed length
// above this cannot be true and is refused before any allocation.
constexpr std::uint64_t MaxExpansion = 255;

// The buffer starts at LZ4's worst-case size, because data that does not compress can grow, and is
// then cut to the bytes written. The size test comes before the cast since LZ4 counts in int.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> plain) {
    if (plain.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE))
        throw SerializationError(ErrorKind::TooLarge, "LZ4: value too large to compress");
    const int size = static_cast<int>(plain.size());
    std::vector<std::uint8_t> block(static_cast<std::size_t>(LZ4_compressBound(size)));
    const int written =
        LZ4_compress_default(reinterpret_cast<const char*>(plain.data()),
                             reinterpret_cast<char*>(block.data()), size, static_cast<int>(block.size()));
    if (written <= 0) throw SerializationError(ErrorKind::BadCompression, "LZ4: compression failed");
    block.resize(static_cast<std::size_t>(written));
    return block;
}

// Reads one plain length and returns it only if it is believable. `compressed` is the number of
// bytes it could come from and `total` the sum of the parts already accepted: with a limit of 100
// and a total of 80, a part of 30 is refused.
std::uint64_t CheckedLength(MessagePackReader& reader, std::uint64_t compressed, std::uint64_t total,
                            std::size_t maxUncompressed) {
    const std::int64_t declared = reader.ReadInt64();
    // Must precede the unsigned cast, which would turn -1 into a huge length.
    if (declared < 0) reader.Fail(ErrorKind::BadFormat, "LZ4: a negative uncompressed length");
    const auto length = static_cast<std::uint64_t>(declared);
    if (length > maxUncompressed || total + length > maxUncompressed)
        reader.Fail(ErrorKind::TooLarge, "LZ4: an uncompressed length of " + std::to_string(length) +
                                             " exceeds the limit of " + std::to_string(maxUncompressed));
    // Ten compressed bytes allow up to 2550 plain ones; 2551 is refused.
    if (length > compressed * MaxExpansion)
        reader.Fail(ErrorKind::TooLarge, "LZ4: an uncompressed length of " + std::to_string(length) +
                                             " is more than " + std::to_string(compressed) +
                                             " bytes can hold");
    return length;
}

// `out` must have room for `length` bytes, which is also the capacity given to LZ4.
void Decompress(std::span<const std::uint8_t> block, std::uint8_t* out, std::size_t length) {
    if (block.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        length > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw SerializationError(ErrorKind::TooLarge, "LZ4: block too large");
    const int decoded =
        LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(out),
                            static_cast<int>(block.size()), static_cast<int>(length));
    // A negative result means a malformed block or one that needs more room. A short result is
    // refused too, as it would leave the end of the output unwritten.
    if (decoded < 0 || static_cast<std::size_t>(decoded) != length)
        throw SerializationError(ErrorKind::BadCompression, "LZ4: the block does not decode to its " +
                                                                std::to_string(length) + " bytes");
}

} // namespace

void AppendLz4Framed(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> plain) {
    if (plain.size() < Lz4MinimumLength) {
        out.insert(out.end(), plain.begin(), plain.end());
        return;
    }
    if (plain.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SerializationError(ErrorKind::TooLarge, "LZ4: value too large to frame");
    // Compressing before anything is written leaves `out` as it was if this throws.
    const auto block = Compress(plain);
    MessagePackWriter writer(out);
    // The 5 counts the length field, a marker byte and four value bytes: a block of 300 bytes
    // makes a payload of 305.
    writer.WriteExtHeader(Lz4BlockExtension, static_cast<std::uint32_t>(5 + block.size()));
    writer.WriteInt32Fixed(static_cast<std::int32_t>(plain.size()));
    writer.WriteRaw(block);
}

void AppendLz4BlockArray(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> plain,
                         std::size_t partLength) {
    // A step of zero would never advance the loop below, so zero means a single part.
    if (partLength == 0) partLength = plain.size() ? plain.size() : 1;
    std::vector<std::span<const std::uint8_t>> parts;
    // 150 bytes cut at 64 give parts of 64, 64 and 22, and an array header of 4.
    for (std::size_t at = 0; at < plain.size(); at += partLength)
        parts.push_back(plain.subspan(at, std::min(partLength, plain.size() - at)));
    MessagePackWriter writer(out);
    writer.WriteArrayHeader(static_cast<std::uint32_t>(parts.size() + 1));
    // The lengths vary in encoded size, so they are gathered here first: the extension header
    // needs their byte count.
    std::vector<std::uint8_t> lengths;
    MessagePackWriter lengthWriter(lengths);
    for (const auto& part : parts)
        lengthWriter.WriteInt(static_cast<std::int64_t>(part.size()));
    writer.WriteExtHeader(Lz4BlockArrayExtension, static_cast<std::uint32_t>(lengths.size()));
    writer.WriteRaw(lengths);
    for (const auto& part : parts)
        writer.WriteBin(Compress(part));
}

// The result may point into `framed` or `scratch`, so both must stay alive and unchanged while it
// is used.
std::span<const std::uint8_t> Lz4Unframe(std::span<const std::uint8_t> framed,
                                         std::vector<std::uint8_t>& scratch, std::size_t maxUncompressed) {
    MessagePackReader reader(framed);
    const auto type = reader.NextType();
    if (type == MessagePackReader::Type::Extension) {
        const auto header = reader.ReadExtensionHeader();
        // Another extension type is an ordinary value. `framed` is returned whole, including the
        // header already read here.
        if (header.Type != Lz4BlockExtension) return framed;
        MessagePackReader payload(reader.ReadRaw(header.Length));
        // Also keeps the subtraction below from wrapping at zero.
        if (payload.AtEnd()) payload.Fail(ErrorKind::Truncated, "LZ4: an empty block extension");
        // The compressed bytes are what follows the length, which is at least one byte.
        const std::uint64_t length = CheckedLength(payload, payload.Remaining() - 1, 0, maxUncompressed);
        const auto block = payload.ReadRaw(payload.Remaining());
        scratch.resize(length);
        Decompress(block, scratch.data(), length);
        return scratch;
    }
    if (type != MessagePackReader::Type::Array) return framed;
    const std::uint32_t elements = reader.ReadArrayHeader();
    // An empty array has no first element to inspect.
    if (elements == 0 || reader.NextType() != MessagePackReader::Type::Extension) return framed;
    const auto header = reader.ReadExtensionHeader();
    if (header.Type != Lz4BlockArrayExtension) return framed;

    const std::uint32_t parts = elements - 1;
    MessagePackReader lengthReader(reader.ReadRaw(header.Length));
    // Each part takes at least two bytes (a bin header and its length) of what is left.
    std::vector<std::uint64_t> lengths;
    // The element count is only a claim, so the bytes left cap the reservation: 100 bytes reserve
    // at most 50 entries.
    lengths.reserve(std::min<std::size_t>(parts, reader.Remaining() / 2));
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < parts; ++i) {
        // Block sizes are not known yet, so each length is held against all the bytes left; the
        // loop over the blocks repeats the test per block.
        const std::uint64_t length = CheckedLength(lengthReader, reader.Remaining(), total, maxUncompressed);
        lengths.push_back(length);
        total += length;
    }
    if (!lengthReader.AtEnd()) lengthReader.Fail(ErrorKind::BadFormat, "LZ4: more part lengths than parts");
    scratch.resize(total);
    std::size_t at = 0;
    for (const std::uint64_t length : lengths) {
        const auto block = reader.ReadBinary();
        if (length > block.size() * MaxExpansion)
            reader.Fail(ErrorKind::TooLarge, "LZ4: a part longer than its block can hold");
        // Lengths 64, 64 and 22 land at offsets 0, 64 and 128.
        Decompress(block, scratch.data() + at, length);
        at += length;
    }
    return scratch;
}

} // namespace mox::serialization
