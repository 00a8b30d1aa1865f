/*
 * Tests, trims and cuts text by whole characters. Both white space functions walk the code points
 * and share IsWhiteSpace; cutting is left to TruncateUtf16.
 */
#include "core/extensions/StringExtensions.h"

#include "core/Utf16.h"

#include <algorithm>
#include <stdexcept>

namespace mox::core::extensions {
namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

bool IsNullOrWhiteSpace(std::string_view text) {
    bool blank = true;
    ForEachCodePoint(text, [&](char32_t c, std::size_t, std::size_t) { blank = blank && IsWhiteSpace(c); });
    return blank;
}

OptionalText TrimOrNullify(std::string_view text) {
    // These start values mean "nothing found": blank or empty text leaves begin at or past end and
    // gives no value. For " a b " they become 1 and 4, so the inner space stays.
    std::size_t begin = text.size();
    std::size_t end = 0;
    ForEachCodePoint(text, [&](char32_t c, std::size_t offset, std::size_t length) {
        if (IsWhiteSpace(c)) return;
        begin = std::min(begin, offset);
        end = offset + length;
    });
    if (begin >= end) return std::nullopt;
    return std::string(text.substr(begin, end - begin));
}

std::string TruncateLongString(std::string_view text, std::int32_t maxLength) {
    // Must come before the cast, which would turn a negative length into a huge one.
    if (maxLength < 0) throw std::invalid_argument("TruncateLongString: negative length");
    return std::string(TruncateUtf16(text, static_cast<std::size_t>(maxLength)));
}

} // namespace mox::core::extensions
