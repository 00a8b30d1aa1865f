/*
 * Encodes values by appending a code byte, then any length or number in big-endian order, then any
 * payload, straight to the caller's vector. Methods with several forms test sizes from small to
 * large and take the first that fits. The writer does not track open containers: after an array,
 * map or extension header the caller must write exactly the content it announced, or a reader will
 * misplace everything that follows.
 */
#include "serialization/MessagePackWriter.h"

#include <bit>
#include <limits>

namespace mox::serialization {

// Emits the low `bytes` bytes of value, highest first, and drops anything above them. 300 in two
// bytes is shift 8, giving 01, then shift 0, giving 2c.
void MessagePackWriter::BigEndian(std::uint64_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        Byte(static_cast<std::uint8_t>(value >> shift));
}

void MessagePackWriter::WriteInt(std::int64_t value) {
    if (value >= 0) {
        WriteUInt(static_cast<std::uint64_t>(value));
    } else if (value >= -32) {
        // The low byte of -32 to -1 is 0xe0 to 0xff, which is already the code, so no prefix is
        // needed. -32 is the single byte e0, while -33 becomes d0 df.
        Byte(static_cast<std::uint8_t>(value));
    } else if (value >= std::numeric_limits<std::int8_t>::min()) {
        Byte(0xd0);
        BigEndian(static_cast<std::uint8_t>(value), 1);
    } else if (value >= std::numeric_limits<std::int16_t>::min()) {
        Byte(0xd1);
        BigEndian(static_cast<std::uint16_t>(value), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min()) {
        Byte(0xd2);
        BigEndian(static_cast<std::uint32_t>(value), 4);
    } else {
        Byte(0xd3);
        BigEndian(static_cast<std::uint64_t>(value), 8);
    }
}

void MessagePackWriter::WriteUInt(std::uint64_t value) {
    if (value <= 0x7f) {
        Byte(static_cast<std::uint8_t>(value));
    } else if (value <= 0xff) {
        Byte(0xcc);
        // 200 becomes cc c8. Values up to 127 never get here, as their byte is their own code.
        BigEndian(value, 1);
    } else if (value <= 0xffff) {
        Byte(0xcd);
        BigEndian(value, 2);
    } else if (value <= 0xffffffff) {
        Byte(0xce);
        BigEndian(value, 4);
    } else {
        Byte(0xcf);
        BigEndian(value, 8);
    }
}

void MessagePackWriter::WriteInt32Fixed(std::int32_t value) {
    Byte(0xd2);
    BigEndian(static_cast<std::uint32_t>(value), 4);
}

void MessagePackWriter::WriteFloat32(float value) {
    Byte(0xca);
    // The bits are copied, not converted to an integer: 1.0f becomes ca 3f 80 00 00.
    BigEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void MessagePackWriter::WriteFloat64(double value) {
    Byte(0xcb);
    BigEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void MessagePackWriter::WriteString(std::string_view value) {
    const auto size = value.size();
    if (size <= 31) {
        // The length shares the byte with the code, so it must stay below 32: 31 gives 0xbf, and
        // 32 moves on to d9 20.
        Byte(static_cast<std::uint8_t>(0xa0 | size));
    } else if (size <= 0xff) {
        Byte(0xd9);
        BigEndian(size, 1);
    } else if (size <= 0xffff) {
        Byte(0xda);
        BigEndian(size, 2);
    } else {
        Byte(0xdb);
        BigEndian(size, 4);
    }
    _out->insert(_out->end(), value.begin(), value.end());
}

void MessagePackWriter::WriteBin(std::span<const std::uint8_t> value) {
    const auto size = value.size();
    // Binary data has no form with the length inside the code, so an empty span still takes two
    // bytes, c4 00.
    if (size <= 0xff) {
        Byte(0xc4);
        BigEndian(size, 1);
    } else if (size <= 0xffff) {
        Byte(0xc5);
        BigEndian(size, 2);
    } else {
        Byte(0xc6);
        BigEndian(size, 4);
    }
    WriteRaw(value);
}

void MessagePackWriter::WriteArrayHeader(std::uint32_t count) {
    // There is no one-byte count form after the short one: 15 is 9f, but 16 is already dc 00 10.
    if (count <= 15) {
        Byte(static_cast<std::uint8_t>(0x90 | count));
    } else if (count <= 0xffff) {
        Byte(0xdc);
        BigEndian(count, 2);
    } else {
        Byte(0xdd);
        BigEndian(count, 4);
    }
}

// count is the number of entries, so the caller follows it with twice as many values, each key
// before its value.
void MessagePackWriter::WriteMapHeader(std::uint32_t count) {
    if (count <= 15) {
        Byte(static_cast<std::uint8_t>(0x80 | count));
    } else if (count <= 0xffff) {
        Byte(0xde);
        BigEndian(count, 2);
    } else {
        Byte(0xdf);
        BigEndian(count, 4);
    }
}

void MessagePackWriter::WriteExtHeader(std::int8_t type, std::uint32_t length) {
    switch (length) {
    case 1:
        Byte(0xd4);
        break;
    case 2:
        Byte(0xd5);
        break;
    case 4:
        Byte(0xd6);
        break;
    case 8:
        Byte(0xd7);
        break;
    case 16:
        Byte(0xd8);
        break;
    // Other lengths, 0 included, are written out: 3 gives c7 03 and 0 gives c7 00.
    default:
        if (length <= 0xff) {
            Byte(0xc7);
            BigEndian(length, 1);
        } else if (length <= 0xffff) {
            Byte(0xc8);
            BigEndian(length, 2);
        } else {
            Byte(0xc9);
            BigEndian(length, 4);
        }
    }
    // The type follows the length, the order in which ReadExtensionHeader takes them.
    Byte(static_cast<std::uint8_t>(type));
}

void MessagePackWriter::WriteTimestamp(std::int64_t seconds, std::uint32_t nanoseconds) {
    // A negative value would turn into a huge unsigned one, so the sign is tested before the
    // shift. Nanoseconds must be below 1,000,000,000: that fits the 30 bits above the seconds, and
    // ReadTimestamp refuses more.
    if (seconds >= 0 && (static_cast<std::uint64_t>(seconds) >> 34) == 0) {
        if (nanoseconds == 0 && (static_cast<std::uint64_t>(seconds) >> 32) == 0) {
            WriteExtHeader(-1, 4);
            BigEndian(static_cast<std::uint64_t>(seconds), 4);
        } else {
            WriteExtHeader(-1, 8);
            // Seconds are below 2^34 here, so the two parts do not overlap.
            BigEndian((static_cast<std::uint64_t>(nanoseconds) << 34) | static_cast<std::uint64_t>(seconds),
                      8);
        }
        return;
    }
    // Left for negative seconds or those of 2^34 and above. Nanoseconds go first, as ReadTimestamp
    // expects.
    WriteExtHeader(-1, 12);
    BigEndian(nanoseconds, 4);
    BigEndian(static_cast<std::uint64_t>(seconds), 8);
}

} // namespace mox::serialization
