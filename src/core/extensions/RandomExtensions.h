#pragma once
/// One-line chores: invoking a callback that may be absent, minute conversions, version numbers,
/// short product ids, clamping, rounding large numbers to significant digits and two easing curves.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mox::core::extensions {

/// Calls the callback with the arguments unless it is empty (a null std::function or pointer);
/// returns whether it was called.
template <class Callback, class... Args>
bool TryInvoke(const Callback& callback, Args&&... args) {
    if constexpr (requires { static_cast<bool>(callback); })
        if (!static_cast<bool>(callback)) return false;
    callback(std::forward<Args>(args)...);
    return true;
}

/// Truncated toward zero.
constexpr std::int32_t MinutesToDays(std::int32_t minutes) { return minutes / 1440; }
constexpr std::int64_t MinutesToDays(std::int64_t minutes) { return minutes / 1440; }
constexpr std::int32_t MinutesToHours(std::int32_t minutes) { return minutes / 60; }
constexpr std::int64_t MinutesToHours(std::int64_t minutes) { return minutes / 60; }

/// "1.2.3" as 1 × 10000 + 2 × 1000 + 3. Everything but digits and dots is ignored first, and empty
/// or too large parts are dropped; exactly three numbers must remain ("build 2.10.5-beta" gives
/// 30005, "1..2.3" 12003, "1.2" nothing). The sum wraps like 32-bit arithmetic.
std::optional<std::int32_t> TryParseVersionNumber(std::string_view versionString);

/// The part after the last ".": "a.b.pack1" gives "pack1", "gems" stays "gems".
std::string TrySmallProductId(std::string_view productId);

/// max when value is above it, else 0 when value is negative, else value: a negative max wins.
constexpr std::int32_t ClampTo(std::int32_t value, std::int32_t max) {
    return value > max ? max : value < 0 ? 0 : value;
}

/// The value rounded to that many significant digits, halves to even: (123456, 2) gives 120000,
/// (125000, 2) 120000, (999, 5) 999. Throws std::out_of_range for a negative value and
/// std::overflow_error when rounding up leaves the 64-bit range.
std::int64_t RoundLargeNumber(std::int64_t value, std::int32_t numSignificantNumbers);

/// sin(x·π/2) and 1 + (x − 1)^5: fast at first, slowing to 1.
float EaseOutSine(float x);
float EaseOutQuint(float x);

} // namespace mox::core::extensions
