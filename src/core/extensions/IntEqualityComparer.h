#pragma once
/// Equality, hash and ascending order of 32-bit integers, as one shared object for code that takes
/// a comparer.
#include <cstddef>
#include <cstdint>

namespace mox::core::extensions {

struct IntEqualityComparer {
    static const IntEqualityComparer& Default() {
        static const IntEqualityComparer instance;
        return instance;
    }

    [[nodiscard]] bool Equals(std::int32_t x, std::int32_t y) const { return x == y; }
    /// The value itself.
    [[nodiscard]] std::size_t GetHashCode(std::int32_t x) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(x));
    }
    /// Negative, zero or positive as x is below, equal to or above y.
    [[nodiscard]] int Compare(std::int32_t x, std::int32_t y) const { return x < y ? -1 : x > y ? 1 : 0; }
};

} // namespace mox::core::extensions
