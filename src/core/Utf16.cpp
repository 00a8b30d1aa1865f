/*
 * Measures, orders and cuts UTF-8 text by UTF-16 units without building a UTF-16 copy. DecodeUtf8
 * is the step under all three public functions: each moves its offset on by the returned Length.
 * That is at least 1 even for malformed bytes, so the loops always end.
 */
#include "core/Utf16.h"

namespace mox::core {
namespace detail {

// The offset must be below text.size(), since the lead byte is read unchecked. The bytes E2 82 AC
// start with 2 from the lead, then become 0x82 and 0x20AC, length 3.
Decoded DecodeUtf8(std::string_view text, std::size_t offset) {
    constexpr Decoded invalid{U'\uFFFD', 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return invalid;
    }
    // Must precede the loop, which reads the continuation bytes without a bounds check.
    if (offset + length > text.size()) return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return invalid;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return invalid;
    return {codePoint, length};
}

} // namespace detail

namespace {

constexpr std::size_t UnitsOf(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

// A key whose order is that of the character's first UTF-16 unit, and then of the whole
// character: characters U+E000..U+FFFF sort above every surrogate pair.
constexpr char32_t OrdinalKey(char32_t codePoint) {
    return codePoint >= 0xE000 && codePoint <= 0xFFFF ? codePoint + 0x200000 : codePoint;
}

} // namespace

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    ForEachCodePoint(text,
                     [&](char32_t codePoint, std::size_t, std::size_t) { units += UnitsOf(codePoint); });
    return units;
}

std::strong_ordering CompareUtf16Ordinal(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Only equal ASCII bytes may skip decoding; equal lead bytes of longer characters can
        // still be followed by different ones.
        if (a[i] == b[j] && static_cast<unsigned char>(a[i]) < 0x80) {
            ++i, ++j;
            continue;
        }
        const detail::Decoded left = detail::DecodeUtf8(a, i);
        const detail::Decoded right = detail::DecodeUtf8(b, j);
        if (left.CodePoint != right.CodePoint)
            return OrdinalKey(left.CodePoint) <=> OrdinalKey(right.CodePoint);
        i += left.Length;
        j += right.Length;
    }
    // At least one text has ended here, and the ended one sorts first. Equal does not mean
    // identical bytes: different invalid bytes both decode to U+FFFD.
    return (a.size() - i == 0 ? 0 : 1) <=> (b.size() - j == 0 ? 0 : 1);
}

std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const detail::Decoded decoded = detail::DecodeUtf8(text, offset);
        // With maxUnits 3, "ab" followed by U+1F600 stops at 2 + 2 > 3 and yields "ab".
        if (units + UnitsOf(decoded.CodePoint) > maxUnits) break;
        units += UnitsOf(decoded.CodePoint);
        offset += decoded.Length;
    }
    return text.substr(0, offset);
}

} // namespace mox::core
