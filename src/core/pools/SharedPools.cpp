#include "core/pools/SharedPools.h"

#include "core/Utf16.h"

#include <functional>

namespace mox::core::pools {
namespace {

// The simple upper-case mapping for the scripts the game's texts use.
char32_t FoldCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;                                 // micro sign -> capital mu
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // Latin-1
    if (c == 0xFF) return 0x178;                                 // y with diaeresis
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20; // Greek
    if (c == 0x3C2) return 0x3A3;                                // final sigma
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;               // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

} // namespace

std::size_t OrdinalIgnoreCaseHash::operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ull;
    ForEachCodePoint(
        text, [&](char32_t c, std::size_t, std::size_t) { hash = (hash ^ FoldCase(c)) * 1099511628211ull; });
    return hash;
}

bool OrdinalIgnoreCaseEqual::operator()(std::string_view a, std::string_view b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto left = detail::DecodeUtf8(a, i);
        const auto right = detail::DecodeUtf8(b, j);
        if (FoldCase(left.CodePoint) != FoldCase(right.CodePoint)) return false;
        i += left.Length;
        j += right.Length;
    }
    return i == a.size() && j == b.size();
}

ObjectPool<IgnoreCaseStringSet>& SharedPools::StringIgnoreCaseHashSet() {
    static ObjectPool<IgnoreCaseStringSet> pool([] { return std::make_unique<IgnoreCaseStringSet>(); }, 20);
    return pool;
}

ObjectPool<StringSet>& SharedPools::StringHashSet() {
    static ObjectPool<StringSet> pool([] { return std::make_unique<StringSet>(); }, 20);
    return pool;
}

ObjectPool<std::vector<std::uint8_t>>& SharedPools::ByteArray() {
    static ObjectPool<std::vector<std::uint8_t>> pool(
        [] { return std::make_unique<std::vector<std::uint8_t>>(ByteBufferSize); }, ByteBufferCount);
    return pool;
}

ObjectPool<std::vector<char16_t>>& SharedPools::CharArray() {
    static ObjectPool<std::vector<char16_t>> pool(
        [] { return std::make_unique<std::vector<char16_t>>(ByteBufferSize); }, CharBufferCount);
    return pool;
}

} // namespace mox::core::pools
