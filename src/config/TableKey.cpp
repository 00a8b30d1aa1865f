#include "config/TableKey.h"

#include <algorithm>
#include <cstdint>

namespace Game::Config {

namespace {

// The code point starting at `at`, or -1 for bytes that are not UTF-8.
std::int32_t DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xe  ? 3
                 : (lead >> 3) == 0x1e ? 4
                                       : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return -1;
    std::int32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = byte(at + static_cast<std::size_t>(i));
        if ((next >> 6) != 0x2) return -1;
        code = (code << 6) | (next & 0x3f);
    }
    return code;
}

// The first and second UTF-16 code units of a code point (the second is 0 for one unit).
std::pair<std::int32_t, std::int32_t> Utf16Units(std::int32_t code) {
    if (code < 0x10000) return {code, 0};
    code -= 0x10000;
    return {0xd800 + (code >> 10), 0xdc00 + (code & 0x3ff)};
}

} // namespace

int CompareOrdinal(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() || ib == b.end()) return ia == a.end() ? (ib == b.end() ? 0 : -1) : 1;
    // UTF-8 bytes order as code points do; UTF-16 units differ from that only for code points
    // above U+FFFF against U+E000..U+FFFF, so decode the differing code points.
    std::size_t at = static_cast<std::size_t>(ia - a.begin());
    while (at > 0 && (static_cast<std::uint8_t>(a[at]) & 0xc0) == 0x80)
        --at;
    const std::int32_t ca = DecodeAt(a, at), cb = DecodeAt(b, at);
    if (ca >= 0 && cb >= 0) {
        const auto ua = Utf16Units(ca), ub = Utf16Units(cb);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    return static_cast<std::uint8_t>(*ia) < static_cast<std::uint8_t>(*ib) ? -1 : 1;
}

} // namespace Game::Config
