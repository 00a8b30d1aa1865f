#pragma once
/// The process-wide pools: string sets, byte and character buffers, and one pool per type for
/// anything default-constructible. Each is made on first use and lives until the process ends.
#include "core/pools/ObjectPool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mox::core::pools {

/// Ordinal comparison of UTF-8 texts that ignores the case of letters (ASCII, Latin-1, Greek and
/// Cyrillic; other scripts compare exactly).
struct OrdinalIgnoreCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};
struct OrdinalIgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

using StringSet = std::unordered_set<std::string>;
using IgnoreCaseStringSet = std::unordered_set<std::string, OrdinalIgnoreCaseHash, OrdinalIgnoreCaseEqual>;
template <class T>
using IgnoreCaseStringMap = std::unordered_map<std::string, T, OrdinalIgnoreCaseHash, OrdinalIgnoreCaseEqual>;

struct SharedPools {
    static constexpr std::size_t ByteBufferSize = 4096;
    static constexpr std::size_t ByteBufferCount = 512;
    static constexpr std::size_t CharBufferCount = 5;

    /// Pools of 20 empty string sets.
    static ObjectPool<IgnoreCaseStringSet>& StringIgnoreCaseHashSet();
    static ObjectPool<StringSet>& StringHashSet();
    /// 512 buffers of 4096 bytes; 5 buffers of 4096 UTF-16 units.
    static ObjectPool<std::vector<std::uint8_t>>& ByteArray();
    static ObjectPool<std::vector<char16_t>>& CharArray();

    /// One pool of 20 per type, of default-constructed objects.
    template <class T>
    static ObjectPool<T>& Default() {
        static ObjectPool<T> pool([] { return std::make_unique<T>(); }, 20);
        return pool;
    }
    /// One pool of 100 per type.
    template <class T>
    static ObjectPool<T>& BigDefault() {
        static ObjectPool<T> pool([] { return std::make_unique<T>(); }, 100);
        return pool;
    }
    /// One pool of 20 per value type, of empty dictionaries whose keys ignore case.
    template <class T>
    static ObjectPool<IgnoreCaseStringMap<T>>& StringIgnoreCaseDictionary() {
        static ObjectPool<IgnoreCaseStringMap<T>> pool(
            [] { return std::make_unique<IgnoreCaseStringMap<T>>(); }, 20);
        return pool;
    }
};

} // namespace mox::core::pools
