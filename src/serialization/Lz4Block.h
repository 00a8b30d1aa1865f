#pragma once
/// LZ4 framing of one MessagePack value, as the configuration image and the save use it.
///
/// Three forms are read, recognised by their first bytes:
/// - plain: the value itself;
/// - one block: an extension of type 99 whose payload is a MessagePack integer, the plain length,
///   followed by one raw LZ4 block (no frame, no checksum) of the plain bytes;
/// - parts: an array of n + 1 elements: an extension of type 98 holding n MessagePack integers,
///   the plain length of each part, then n bins, each an LZ4 block; the parts join in order.
/// We write the first form below 64 plain bytes and the second from there on, with the length
/// always as `d2` and a 32-bit value, as other readers of these files expect.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mox::serialization {

/// Plain encodings shorter than this are not compressed.
inline constexpr std::size_t Lz4MinimumLength = 64;
inline constexpr std::int8_t Lz4BlockExtension = 99;
inline constexpr std::int8_t Lz4BlockArrayExtension = 98;

/// Appends `plain` (one MessagePack value) to `out` in the plain or the one-block form.
void AppendLz4Framed(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> plain);

/// Appends `plain` in the parts form, cut into parts of at most `partLength` bytes. We never
/// store this form; it serves tests and tools that must show we read it.
void AppendLz4BlockArray(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> plain,
                         std::size_t partLength);

/// The plain MessagePack bytes of the framed value at the start of `framed`: `framed` itself for
/// the plain form (the value then ends wherever its reader stops), else the decompressed bytes in
/// `scratch`. Declared lengths are checked against `maxUncompressed` and against what the
/// compressed bytes can hold before anything is allocated; bad blocks raise SerializationError.
std::span<const std::uint8_t> Lz4Unframe(std::span<const std::uint8_t> framed,
                                         std::vector<std::uint8_t>& scratch, std::size_t maxUncompressed);

} // namespace mox::serialization
