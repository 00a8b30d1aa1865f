#pragma once
/// Whole values to bytes and back, through the options' resolver and framing.
///
///     const auto bytes = Serialize(record, options);
///     const auto again = Deserialize<Record>(bytes, options);
///
/// Reading decodes exactly one top-level value and ignores any bytes after it.
#include "serialization/Formatters.h"
#include "serialization/Lz4Block.h"
#include "serialization/Resolvers.h"

#include <span>
#include <vector>

namespace mox::serialization {

template <class T>
void SerializeTo(std::vector<std::uint8_t>& out, const T& value, const SerializerOptions& options) {
    if (options.BlockCompression == Compression::None) {
        MessagePackWriter writer(out);
        options.Formatter<T>().Serialize(writer, value, options);
        return;
    }
    std::vector<std::uint8_t> plain;
    MessagePackWriter writer(plain);
    options.Formatter<T>().Serialize(writer, value, options);
    AppendLz4Framed(out, plain);
}

template <class T>
std::vector<std::uint8_t> Serialize(const T& value, const SerializerOptions& options = {}) {
    std::vector<std::uint8_t> out;
    SerializeTo(out, value, options);
    return out;
}

/// Reads into `value` (freshly constructed by the caller); `scratch` holds decompressed bytes and
/// may be reused across calls.
template <class T>
void DeserializeInto(std::span<const std::uint8_t> bytes, T& value, const SerializerOptions& options,
                     std::vector<std::uint8_t>& scratch) {
    const auto plain = options.BlockCompression == Compression::None
                           ? bytes
                           : Lz4Unframe(bytes, scratch, options.MaxUncompressedSize);
    MessagePackReader reader(plain, options.MaxDepth);
    options.Formatter<T>().Deserialize(reader, value, options);
}

template <class T>
T Deserialize(std::span<const std::uint8_t> bytes, const SerializerOptions& options = {}) {
    T value{};
    std::vector<std::uint8_t> scratch;
    DeserializeInto(bytes, value, options, scratch);
    return value;
}

} // namespace mox::serialization
