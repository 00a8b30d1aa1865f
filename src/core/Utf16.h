#pragma once
/// The game keeps its texts in UTF-8, but record texts are measured, ordered and cut by UTF-16
/// code units: a length limit of 20 means 20 units, and names sort as their UTF-16 forms do.
/// A byte that is not part of valid UTF-8 counts as one unit (as its replacement character would).
#include <compare>
#include <cstddef>
#include <string_view>

namespace mox::core {

/// The number of UTF-16 code units the text takes: 1 per character below U+10000, 2 above.
std::size_t Utf16Length(std::string_view text);

/// Ordinal order of the two texts' UTF-16 forms. It differs from byte order only where a
/// character in U+E000..U+FFFF meets one above U+FFFF: the latter's surrogates sort lower.
std::strong_ordering CompareUtf16Ordinal(std::string_view a, std::string_view b);

/// The longest prefix of whole characters that takes at most maxUnits UTF-16 units. A character
/// that would be split (a surrogate pair at the limit) is left out entirely.
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits);

/// Calls f(codePoint, byteOffset, byteLength) for each character, in order; invalid bytes come as
/// U+FFFD of length 1.
template <class F>
void ForEachCodePoint(std::string_view text, F&& f);

namespace detail {
/// Decodes one character at text[offset]; returns its code point and byte length.
struct Decoded {
    char32_t CodePoint;
    std::size_t Length;
};
Decoded DecodeUtf8(std::string_view text, std::size_t offset);
} // namespace detail

template <class F>
void ForEachCodePoint(std::string_view text, F&& f) {
    for (std::size_t offset = 0; offset < text.size();) {
        const detail::Decoded decoded = detail::DecodeUtf8(text, offset);
        f(decoded.CodePoint, offset, decoded.Length);
        offset += decoded.Length;
    }
}

} // namespace mox::core
