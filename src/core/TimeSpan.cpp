/*
 * Turns components, fractional units and arithmetic on spans into a single signed 64-bit tick
 * count, and prints that count as text. Conversions from double pass through CheckedTicks,
 * additions through CheckedSum, and both throw std::overflow_error when the result does not fit.
 * ToString splits the count back into days, hours, minutes, seconds and leftover ticks.
 */
#include "core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace mox::core {
namespace {

// The range test is negated so that NaN, which fails both comparisons, throws as well. It has to
// come before the cast, which is undefined for a double outside the 64-bit range.
std::int64_t CheckedTicks(double value, double ticksPerUnit) {
    const double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0))
        throw std::overflow_error("TimeSpan: value out of range");
    return static_cast<std::int64_t>(ticks);
}

std::int64_t CheckedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("TimeSpan: result out of range");
    return sum;
}

} // namespace

TimeSpan::TimeSpan(std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
    : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                   std::int32_t milliseconds) {
    // Every component fits in 64 bits on its own; only their sum can overflow.
    std::int64_t ticks = CheckedSum(std::int64_t{days} * TicksPerDay, std::int64_t{hours} * TicksPerHour);
    // Components may differ in sign: 1 hour and -30 minutes make 30 minutes. Each partial sum must
    // fit, even if a later component would bring the total back into range.
    ticks = CheckedSum(ticks, std::int64_t{minutes} * TicksPerMinute);
    ticks = CheckedSum(ticks, std::int64_t{seconds} * TicksPerSecond);
    _ticks = CheckedSum(ticks, std::int64_t{milliseconds} * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan{CheckedTicks(days, TicksPerDay)}; }
// Fractions are kept down to the tick: 1.5 hours gives 54,000,000,000 ticks.
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan{CheckedTicks(hours, TicksPerHour)}; }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan{CheckedTicks(minutes, TicksPerMinute)}; }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan{CheckedTicks(seconds, TicksPerSecond)}; }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan{CheckedTicks(milliseconds, TicksPerMillisecond)};
}

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan{CheckedSum(a._ticks, b._ticks)}; }

// Subtracts directly rather than adding -b, since the smallest span has no negation: -1 tick minus
// MinValue() is exactly MaxValue().
TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a._ticks, b._ticks, &difference))
        throw std::overflow_error("TimeSpan: result out of range");
    return TimeSpan{difference};
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == INT64_MIN) throw std::overflow_error("TimeSpan: the smallest span has no negation");
    return TimeSpan{-_ticks};
}

// Days and fraction appear only when they are not zero: minus 36 hours and half a second prints as
// "-1.12:00:00.5000000".
std::string TimeSpan::ToString() const {
    const bool negative = _ticks < 0;
    // Work on the magnitude as unsigned so that the smallest span prints too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
    const std::uint64_t days = magnitude / perDay;
    std::uint64_t rest = magnitude % perDay;
    const std::uint64_t hours = rest / TicksPerHour;
    rest %= TicksPerHour;
    const std::uint64_t minutes = rest / TicksPerMinute;
    rest %= TicksPerMinute;
    const std::uint64_t seconds = rest / TicksPerSecond;
    const std::uint64_t fraction = rest % TicksPerSecond;

    // The longest text, that of the smallest span, has 26 characters, so length never passes the
    // end of the buffer.
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (days != 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.",
                                static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                            static_cast<unsigned long long>(seconds));
    // A tick is a ten-millionth of a second, hence seven padded digits: one tick prints as
    // ".0000001", where unpadded it would read as a tenth.
    if (fraction != 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%07llu",
                      static_cast<unsigned long long>(fraction));
    return buffer;
}

void PrintTo(TimeSpan span, std::ostream* out) { *out << span.ToString(); }

} // namespace mox::core
