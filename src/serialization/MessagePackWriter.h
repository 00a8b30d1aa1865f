#pragma once
/// Appends MessagePack values to a byte buffer. Integers take their shortest form; floats always
/// keep their float form (float 32 as `ca`, float 64 as `cb`), even when whole-valued, because the
/// configuration image and the save are read by code that expects exactly those forms.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mox::serialization {

class MessagePackWriter {
public:
    /// Writes to the end of `out`, which the caller owns and which must outlive the writer.
    explicit MessagePackWriter(std::vector<std::uint8_t>& out) : _out(&out) {}

    void WriteNil() { _out->push_back(0xc0); }
    void WriteBool(bool value) { _out->push_back(value ? 0xc3 : 0xc2); }
    /// The shortest form: positive fixint, uint 8/16/32/64 for values from 0; negative fixint,
    /// int 8/16/32/64 below.
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    /// Always the five-byte `d2` form, for fields whose size the reader's layout fixes.
    void WriteInt32Fixed(std::int32_t value);
    void WriteFloat32(float value);
    void WriteFloat64(double value);
    /// A str of the UTF-8 bytes, in its shortest header form.
    void WriteString(std::string_view value);
    void WriteBin(std::span<const std::uint8_t> value);
    void WriteArrayHeader(std::uint32_t count);
    void WriteMapHeader(std::uint32_t count);
    /// An extension header in its shortest form (fixext 1/2/4/8/16, then ext 8/16/32).
    void WriteExtHeader(std::int8_t type, std::uint32_t length);
    /// The timestamp extension (type -1) in its shortest form: 32, 64 or 96 bits.
    void WriteTimestamp(std::int64_t seconds, std::uint32_t nanoseconds);
    /// Bytes that already hold MessagePack (or an extension's payload), copied unchanged.
    void WriteRaw(std::span<const std::uint8_t> bytes) {
        _out->insert(_out->end(), bytes.begin(), bytes.end());
    }

    [[nodiscard]] std::vector<std::uint8_t>& Buffer() { return *_out; }

private:
    void Byte(std::uint8_t value) { _out->push_back(value); }
    void BigEndian(std::uint64_t value, int bytes);

    std::vector<std::uint8_t>* _out;
};

} // namespace mox::serialization
