/*
 * Reads the machine's clocks as ticks and seconds, and steps the manual clock.
 */
#include "runtime/Clock.h"

#include <chrono>
#include <cmath>

namespace Runtime {

std::int64_t SystemClock::UtcNowTicks() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Shifts the count from 1970 to year 1.
    return UnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceUnixEpoch).count();
}

double SystemClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ManualClock::Advance(double seconds) {
    // NaN, infinite, zero and negative steps leave both clocks unchanged.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    _monotonicSeconds.store(_monotonicSeconds.load() + seconds);
    // Rounds to the nearest tick: 1.5 seconds adds 15,000,000.
    _utcTicks.fetch_add(
        static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

} // namespace Runtime
