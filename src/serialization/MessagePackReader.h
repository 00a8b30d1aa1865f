#pragma once
/// Reads MessagePack values from a byte span it does not own, checking everything it is told.
/// Every declared length and count is held against the bytes that are actually left before any
/// use (an array claims at least one byte per element, a map two), nesting is bounded, and every
/// failure is a SerializationError: a reader never reads past its span and never allocates.
#include "serialization/SerializationError.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace mox::serialization {

class MessagePackReader {
public:
    static constexpr std::uint32_t DefaultMaxDepth = 64;

    enum class Type {
        Nil,
        Boolean,
        Integer,
        Float,
        String,
        Binary,
        Array,
        Map,
        Extension
    };

    struct ExtensionHeader {
        std::int8_t Type = 0;
        std::uint32_t Length = 0;
    };

    struct Timestamp {
        std::int64_t Seconds = 0;
        std::uint32_t Nanoseconds = 0;
    };

    /// Counts one level of nesting for as long as it lives.
    class DepthScope {
    public:
        explicit DepthScope(MessagePackReader& reader) : _reader(&reader) {
            if (++_reader->_depth > _reader->_maxDepth)
                _reader->Fail(ErrorKind::TooDeep, "nesting deeper than the limit");
        }
        ~DepthScope() { --_reader->_depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        MessagePackReader* _reader;
    };

    explicit MessagePackReader(std::span<const std::uint8_t> bytes, std::uint32_t maxDepth = DefaultMaxDepth)
        : _bytes(bytes), _maxDepth(maxDepth) {}

    [[nodiscard]] Type NextType() const;
    [[nodiscard]] bool IsNil() const { return Remaining() > 0 && _bytes[_position] == 0xc0; }
    /// Consumes a nil and answers true, or leaves anything else where it is.
    bool TryReadNil();

    bool ReadBool();
    /// Any integer form whose value fits a signed 64-bit integer.
    std::int64_t ReadInt64();
    /// Any integer form whose value is not negative.
    std::uint64_t ReadUInt64();
    /// Any integer form; a value that does not fit I is an OutOfRange error.
    template <std::integral I>
    I ReadInteger() {
        if constexpr (std::is_signed_v<I>) {
            const std::int64_t value = ReadInt64();
            if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max())
                Fail(ErrorKind::OutOfRange, "integer does not fit its field");
            return static_cast<I>(value);
        } else {
            const std::uint64_t value = ReadUInt64();
            if (value > std::numeric_limits<I>::max())
                Fail(ErrorKind::OutOfRange, "integer does not fit its field");
            return static_cast<I>(value);
        }
    }
    /// Float 64, float 32 or any integer form.
    double ReadFloat64();
    /// Float 32, float 64 (narrowed) or any integer form.
    float ReadFloat32();
    /// A str; the view points into the reader's span.
    std::string_view ReadString();
    std::span<const std::uint8_t> ReadBinary();
    /// The element count, already checked against the bytes left.
    std::uint32_t ReadArrayHeader();
    /// The entry count, already checked against the bytes left.
    std::uint32_t ReadMapHeader();
    /// The header of an extension whose payload, already checked to be present, follows.
    ExtensionHeader ReadExtensionHeader();
    /// The timestamp extension (type -1) in any of its three forms.
    Timestamp ReadTimestamp();
    /// The next `count` bytes, as they are.
    std::span<const std::uint8_t> ReadRaw(std::size_t count);
    /// Steps over one whole value, however nested (within the depth limit).
    void Skip();
    /// The bytes of the next value, which is stepped over.
    std::span<const std::uint8_t> ReadRawValue();

    [[nodiscard]] DepthScope Nest() { return DepthScope(*this); }

    [[nodiscard]] std::size_t Position() const { return _position; }
    [[nodiscard]] std::size_t Remaining() const { return _bytes.size() - _position; }
    [[nodiscard]] bool AtEnd() const { return _position == _bytes.size(); }
    [[nodiscard]] std::uint32_t MaxDepth() const { return _maxDepth; }

    /// Raises the error with the reader's position in its message.
    [[noreturn]] void Fail(ErrorKind kind, std::string_view what) const;

private:
    std::uint8_t Byte();
    std::uint64_t BigEndian(int bytes);
    [[noreturn]] void Unexpected(std::string_view expected) const;
    std::uint32_t CheckedCount(std::uint64_t count, std::uint64_t bytesPerItem);

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::uint32_t _depth = 0;
    std::uint32_t _maxDepth;
};

} // namespace mox::serialization
