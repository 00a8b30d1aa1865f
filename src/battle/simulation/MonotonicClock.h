#pragma once
/// The clock that spawn cooldowns run on, given to the simulation by whoever owns it.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ratio>

namespace Shared::Simulation {

/// 100-nanosecond ticks: the resolution of every moment and span in the game.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Reads a clock that never goes back and keeps running while a battle is paused, so a troop's
/// cooldown runs out during a pause and a change of the device's wall clock (daylight saving, a
/// manual correction) cannot lock a deck slot. Any epoch serves: only differences are compared.
using MonotonicClock = std::function<Ticks()>;

/// A span of seconds as whole ticks, rounded to the nearest tick; NaN and negative spans are 0 and
/// spans beyond the range of the clock saturate, so no cooldown can overflow a moment.
[[nodiscard]] inline Ticks SecondsToTicks(double seconds) {
    if (!(seconds > 0)) return Ticks{0};
    const double ticks = seconds * 1e7;
    // 2^63 is the first double beyond the range of a 64-bit tick count.
    if (ticks >= 9223372036854775808.0) return Ticks::max();
    return Ticks{std::llround(ticks)};
}

/// a + b, held at the ends of the range instead of overflowing.
[[nodiscard]] inline Ticks SaturatingAdd(Ticks a, Ticks b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.count(), b.count(), &sum))
        return b.count() > 0 ? Ticks::max() : Ticks::min();
    return Ticks{sum};
}

} // namespace Shared::Simulation
