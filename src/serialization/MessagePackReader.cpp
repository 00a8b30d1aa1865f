/*
 * Decodes MessagePack by moving one cursor, _position, forward over the span. A typed read peeks
 * at the code byte, steps past it once its form is accepted, then takes the rest through BigEndian
 * or ReadRaw, which compare with the bytes left before touching them. Skip picks a read by
 * NextType and recurses into containers, and ReadRawValue cuts out whatever Skip crossed. Failures
 * throw and do not rewind, so after a truncated value the cursor may already be past its code.
 */
#include "serialization/MessagePackReader.h"

#include <bit>
#include <cstdio>
#include <string>

namespace mox::serialization {

namespace {
std::string Hex(std::uint8_t code) {
    // The prefix, two digits and the terminator take 5 of the 8 chars, since a byte never needs
    // more than two hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", code);
    return text;
}
} // namespace

void MessagePackReader::Fail(ErrorKind kind, std::string_view what) const {
    throw SerializationError(kind,
                             "MessagePack: " + std::string(what) + " at byte " + std::to_string(_position));
}

void MessagePackReader::Unexpected(std::string_view expected) const {
    // The end is tested first because the second message reads the byte at _position. Callers must
    // not have stepped past the code yet, or the message would name the wrong byte.
    if (AtEnd()) Fail(ErrorKind::Truncated, "the bytes end where " + std::string(expected) + " was expected");
    Fail(ErrorKind::BadFormat,
         "expected " + std::string(expected) + ", found code " + Hex(_bytes[_position]));
}

std::uint8_t MessagePackReader::Byte() {
    if (AtEnd()) Fail(ErrorKind::Truncated, "the bytes end inside a value");
    return _bytes[_position++];
}

std::uint64_t MessagePackReader::BigEndian(int bytes) {
    // The whole width is checked once, so the loop needs no test of its own and a short number
    // consumes none of its bytes. The bytes 01 2c give (1 << 8) | 0x2c = 300.
    if (Remaining() < static_cast<std::size_t>(bytes))
        Fail(ErrorKind::Truncated, "the bytes end inside a value");
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | _bytes[_position++];
    return value;
}

std::span<const std::uint8_t> MessagePackReader::ReadRaw(std::size_t count) {
    // Comparing with what is left, instead of adding count to _position, cannot overflow for a
    // huge count. A count of 0 passes even at the end and gives an empty span.
    if (Remaining() < count)
        Fail(ErrorKind::Truncated, "a length of " + std::to_string(count) + " exceeds the bytes left");
    const auto bytes = _bytes.subspan(_position, count);
    _position += count;
    return bytes;
}

std::uint32_t MessagePackReader::CheckedCount(std::uint64_t count, std::uint64_t bytesPerItem) {
    // Dividing the bytes left avoids a product that could overflow. With 5 bytes left a map may
    // claim 5 / 2 = 2 entries, so 3 fails. bytesPerItem must not be 0; the callers pass 1 or 2.
    if (count > Remaining() / bytesPerItem)
        Fail(ErrorKind::Truncated, "a count of " + std::to_string(count) + " exceeds the bytes left");
    // The cast loses nothing, because the callers' counts come from four bytes at most.
    return static_cast<std::uint32_t>(count);
}

MessagePackReader::Type MessagePackReader::NextType() const {
    if (AtEnd()) Fail(ErrorKind::Truncated, "the bytes end where a value was expected");
    const std::uint8_t code = _bytes[_position];
    // The order of these tests matters, as each upper bound relies on the lower ranges having
    // returned. Once 0x7f and below are gone, <= 0x8f means 0x80 to 0x8f. Codes 0xc0 to 0xdf are
    // left for the switch.
    if (code <= 0x7f || code >= 0xe0) return Type::Integer;
    if (code <= 0x8f) return Type::Map;
    if (code <= 0x9f) return Type::Array;
    if (code <= 0xbf) return Type::String;
    switch (code) {
    case 0xc0:
        return Type::Nil;
    case 0xc2:
    case 0xc3:
        return Type::Boolean;
    case 0xc4:
    case 0xc5:
    case 0xc6:
        return Type::Binary;
    case 0xc7:
    case 0xc8:
    case 0xc9:
    case 0xd4:
    case 0xd5:
    case 0xd6:
    case 0xd7:
    case 0xd8:
        return Type::Extension;
    case 0xca:
    case 0xcb:
        return Type::Float;
    case 0xcc:
    case 0xcd:
    case 0xce:
    case 0xcf:
    case 0xd0:
    case 0xd1:
    case 0xd2:
    case 0xd3:
        return Type::Integer;
    case 0xd9:
    case 0xda:
    case 0xdb:
        return Type::String;
    case 0xdc:
    case 0xdd:
        return Type::Array;
    case 0xde:
    case 0xdf:
        return Type::Map;
    default:
        // Of all codes only 0xc1 gets here.
        Fail(ErrorKind::BadFormat, "the code " + Hex(code) + " is never used");
    }
}

bool MessagePackReader::TryReadNil() {
    if (!IsNil()) return false;
    ++_position;
    return true;
}

bool MessagePackReader::ReadBool() {
    if (Remaining() > 0 && (_bytes[_position] == 0xc2 || _bytes[_position] == 0xc3))
        return _bytes[_position++] == 0xc3;
    Unexpected("a bool");
}

std::int64_t MessagePackReader::ReadInt64() {
    if (AtEnd()) Unexpected("an integer");
    const std::uint8_t code = _bytes[_position];
    if (code <= 0x7f) return Byte();
    // The code byte is itself the value in two's complement: 0xff is -1 and 0xe0 is -32.
    if (code >= 0xe0) return static_cast<std::int8_t>(Byte());
    switch (code) {
    case 0xcc:
        ++_position;
        return static_cast<std::int64_t>(BigEndian(1));
    case 0xcd:
        ++_position;
        return static_cast<std::int64_t>(BigEndian(2));
    case 0xce:
        ++_position;
        return static_cast<std::int64_t>(BigEndian(4));
    case 0xcf: {
        ++_position;
        const std::uint64_t value = BigEndian(8);
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail(ErrorKind::OutOfRange, "integer does not fit a signed 64-bit field");
        return static_cast<std::int64_t>(value);
    }
    case 0xd0:
        ++_position;
        // The narrow signed cast restores the sign that BigEndian, being unsigned, does not carry:
        // 0x80 becomes -128, not 128. The 16-bit and 32-bit cases below rely on the same step.
        return static_cast<std::int8_t>(BigEndian(1));
    case 0xd1:
        ++_position;
        return static_cast<std::int16_t>(BigEndian(2));
    case 0xd2:
        ++_position;
        return static_cast<std::int32_t>(BigEndian(4));
    case 0xd3:
        ++_position;
        return static_cast<std::int64_t>(BigEndian(8));
    default:
        Unexpected("an integer");
    }
}

std::uint64_t MessagePackReader::ReadUInt64() {
    // This form can hold values above the signed maximum, which ReadInt64 refuses, so it is taken
    // here first. Everything else goes through ReadInt64, which means a signed form holding 5 is
    // accepted too.
    if (Remaining() > 0 && _bytes[_position] == 0xcf) {
        ++_position;
        return BigEndian(8);
    }
    const std::int64_t value = ReadInt64();
    if (value < 0) Fail(ErrorKind::OutOfRange, "a negative integer for an unsigned field");
    return static_cast<std::uint64_t>(value);
}

double MessagePackReader::ReadFloat64() {
    if (AtEnd()) Unexpected("a float");
    switch (_bytes[_position]) {
    case 0xca:
        ++_position;
        return std::bit_cast<float>(static_cast<std::uint32_t>(BigEndian(4)));
    case 0xcb:
        ++_position;
        return std::bit_cast<double>(BigEndian(8));
    default:
        // Testing the type first makes a wrong code report a missing float rather than a missing
        // integer.
        if (NextType() != Type::Integer) Unexpected("a float");
        return static_cast<double>(ReadInt64());
    }
}

float MessagePackReader::ReadFloat32() {
    // Taking the bits directly avoids a trip through double; the other forms are converted by
    // ReadFloat64 and then narrowed.
    if (Remaining() > 0 && _bytes[_position] == 0xca) {
        ++_position;
        return std::bit_cast<float>(static_cast<std::uint32_t>(BigEndian(4)));
    }
    return static_cast<float>(ReadFloat64());
}

std::string_view MessagePackReader::ReadString() {
    if (AtEnd()) Unexpected("a string");
    const std::uint8_t code = _bytes[_position];
    std::uint64_t length = 0;
    if (code >= 0xa0 && code <= 0xbf) {
        ++_position;
        // The low five bits are the length: 0xa3 announces 3 bytes.
        length = code & 0x1f;
    } else if (code == 0xd9 || code == 0xda || code == 0xdb) {
        ++_position;
        length = BigEndian(code == 0xd9 ? 1 : code == 0xda ? 2 : 4);
    } else {
        Unexpected("a string");
    }
    const auto bytes = ReadRaw(length);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> MessagePackReader::ReadBinary() {
    if (AtEnd()) Unexpected("binary data");
    const std::uint8_t code = _bytes[_position];
    if (code < 0xc4 || code > 0xc6) Unexpected("binary data");
    ++_position;
    return ReadRaw(BigEndian(code == 0xc4 ? 1 : code == 0xc5 ? 2 : 4));
}

std::uint32_t MessagePackReader::ReadArrayHeader() {
    if (AtEnd()) Unexpected("an array");
    const std::uint8_t code = _bytes[_position];
    if (code >= 0x90 && code <= 0x9f) {
        ++_position;
        return code & 0x0f;
    }
    if (code != 0xdc && code != 0xdd) Unexpected("an array");
    ++_position;
    return CheckedCount(BigEndian(code == 0xdc ? 2 : 4), 1);
}

std::uint32_t MessagePackReader::ReadMapHeader() {
    if (AtEnd()) Unexpected("a map");
    const std::uint8_t code = _bytes[_position];
    if (code >= 0x80 && code <= 0x8f) {
        ++_position;
        // 0x82 claims 2 entries, so at least 4 bytes must follow.
        return CheckedCount(code & 0x0f, 2);
    }
    if (code != 0xde && code != 0xdf) Unexpected("a map");
    ++_position;
    return CheckedCount(BigEndian(code == 0xde ? 2 : 4), 2);
}

MessagePackReader::ExtensionHeader MessagePackReader::ReadExtensionHeader() {
    if (AtEnd()) Unexpected("an extension");
    const std::uint8_t code = _bytes[_position];
    std::uint64_t length = 0;
    switch (code) {
    case 0xd4:
        length = 1;
        break;
    case 0xd5:
        length = 2;
        break;
    case 0xd6:
        length = 4;
        break;
    case 0xd7:
        length = 8;
        break;
    case 0xd8:
        length = 16;
        break;
    // These codes keep their length in the bytes after them, so it is read once the code has been
    // stepped over.
    case 0xc7:
    case 0xc8:
    case 0xc9:
        break;
    default:
        Unexpected("an extension");
    }
    ++_position;
    if (code == 0xc7 || code == 0xc8 || code == 0xc9)
        length = BigEndian(code == 0xc7 ? 1 : code == 0xc8 ? 2 : 4);
    const auto type = static_cast<std::int8_t>(Byte());
    // Checked after the type byte is consumed, so that Remaining counts payload only. On return
    // the cursor stands at the first payload byte, and the caller must consume Length bytes before
    // reading the next value.
    if (length > Remaining())
        Fail(ErrorKind::Truncated,
             "an extension length of " + std::to_string(length) + " exceeds the bytes left");
    return {type, static_cast<std::uint32_t>(length)};
}

MessagePackReader::Timestamp MessagePackReader::ReadTimestamp() {
    const auto header = ReadExtensionHeader();
    if (header.Type != -1) Fail(ErrorKind::BadFormat, "expected a timestamp extension");
    switch (header.Length) {
    case 4:
        return {static_cast<std::int64_t>(BigEndian(4)), 0};
    case 8: {
        const std::uint64_t both = BigEndian(8);
        // Nanoseconds are the top 30 bits and seconds the low 34: (5 << 34) | 7 gives 5
        // nanoseconds and 7 seconds. Thirty bits reach 1,073,741,823, hence the range check.
        const auto nanoseconds = static_cast<std::uint32_t>(both >> 34);
        if (nanoseconds >= 1'000'000'000) Fail(ErrorKind::BadFormat, "timestamp nanoseconds out of range");
        return {static_cast<std::int64_t>(both & ((std::uint64_t{1} << 34) - 1)), nanoseconds};
    }
    case 12: {
        // Nanoseconds come first in this form, so the two reads must keep this order. The seconds
        // are signed here, which lets times before 1970 through.
        const auto nanoseconds = static_cast<std::uint32_t>(BigEndian(4));
        if (nanoseconds >= 1'000'000'000) Fail(ErrorKind::BadFormat, "timestamp nanoseconds out of range");
        return {static_cast<std::int64_t>(BigEndian(8)), nanoseconds};
    }
    default:
        Fail(ErrorKind::BadFormat, "a timestamp of " + std::to_string(header.Length) + " bytes");
    }
}

void MessagePackReader::Skip() {
    switch (NextType()) {
    case Type::Nil:
    case Type::Boolean:
        ++_position;
        return;
    case Type::Integer: {
        const std::uint8_t code = _bytes[_position];
        // ReadInt64 would throw OutOfRange for a value above the signed maximum, yet stepping over
        // it needs no range.
        if (code == 0xcf) {
            ++_position;
            ReadRaw(8);
        } else {
            ReadInt64();
        }
        return;
    }
    case Type::Float:
        ReadFloat64();
        return;
    case Type::String:
        ReadString();
        return;
    case Type::Binary:
        ReadBinary();
        return;
    case Type::Extension:
        ReadRaw(ReadExtensionHeader().Length);
        return;
    case Type::Array: {
        // Held until the loop ends, so this level counts while its contents are skipped. That is
        // what bounds the recursion.
        const auto scope = Nest();
        for (std::uint32_t i = ReadArrayHeader(); i > 0; --i)
            Skip();
        return;
    }
    case Type::Map: {
        const auto scope = Nest();
        // An entry is a key followed by a value, hence two skips per count.
        for (std::uint32_t i = ReadMapHeader(); i > 0; --i) {
            Skip();
            Skip();
        }
        return;
    }
    }
}

std::span<const std::uint8_t> MessagePackReader::ReadRawValue() {
    const std::size_t start = _position;
    Skip();
    // The result points into the reader's span, so it is valid only as long as those bytes are.
    return _bytes.subspan(start, _position - start);
}

} // namespace mox::serialization
