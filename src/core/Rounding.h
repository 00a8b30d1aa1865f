#pragma once
/// Rounding to whole numbers with halves to the even neighbour (2.5 gives 2, 3.5 gives 4), the
/// rule of every number the screens show, and conversions that never leave the target's range.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace mox::core {

/// Halves go to the even neighbour, whatever the floating-point environment says.
template <std::floating_point F>
F RoundHalfToEven(F value) {
    const F rounded = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == F(0.5)) return F(2) * std::round(value / F(2));
    return rounded;
}

/// Rounds to `digits` decimals (0 to 15), halves to even, by scaling with a power of ten; values
/// of 1e16 and beyond have no decimals left and are returned as they are. Throws
/// std::out_of_range for other digit counts.
double RoundHalfToEven(double value, int digits);

/// The integer nearest to the value's truncation that the type can hold: out-of-range values
/// give the type's bounds and NaN gives 0, where a plain cast would be undefined.
template <std::integral I, std::floating_point F>
I SaturatingCast(F value) {
    if (std::isnan(value)) return 0;
    // The bounds as F: the lowest is a power of two and exact; the highest + 1 is too.
    constexpr F lowest = static_cast<F>(std::numeric_limits<I>::lowest());
    constexpr I halfBeyondHighest = std::numeric_limits<I>::max() / 2 + 1;
    constexpr F beyondHighest = static_cast<F>(halfBeyondHighest) * F(2);
    if (value <= lowest) return std::numeric_limits<I>::lowest();
    if (value >= beyondHighest) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

} // namespace mox::core
