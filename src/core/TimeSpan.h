#pragma once
/// A signed duration counted in 100-nanosecond ticks: the unit of every moment and interval the
/// game stores or shows. Components (days, hours, ...) take the sign of the whole span, so
/// -1 h 30 min reads as hours -1 and minutes -30.
#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace mox::core {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    /// The chrono form of one tick, for conversions at the edges.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    /// Whole components; throws std::overflow_error past the range of ticks.
    TimeSpan(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
    TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
             std::int32_t milliseconds = 0);
    /// From any chrono duration, truncated toward zero to whole ticks: TimeSpan{5min}.
    template <class Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> duration) // NOLINT: implicit on purpose
        : _ticks(std::chrono::duration_cast<Duration>(duration).count()) {}

    static constexpr TimeSpan Zero() { return TimeSpan{}; }
    static constexpr TimeSpan MinValue() { return TimeSpan{INT64_MIN}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan{INT64_MAX}; }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }
    /// Rounded to the nearest tick; throws std::overflow_error for a value out of range or NaN.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return _ticks; }
    [[nodiscard]] constexpr std::int32_t Days() const {
        return static_cast<std::int32_t>(_ticks / TicksPerDay);
    }
    [[nodiscard]] constexpr std::int32_t Hours() const {
        return static_cast<std::int32_t>(_ticks / TicksPerHour % 24);
    }
    [[nodiscard]] constexpr std::int32_t Minutes() const {
        return static_cast<std::int32_t>(_ticks / TicksPerMinute % 60);
    }
    [[nodiscard]] constexpr std::int32_t Seconds() const {
        return static_cast<std::int32_t>(_ticks / TicksPerSecond % 60);
    }
    [[nodiscard]] constexpr std::int32_t Milliseconds() const {
        return static_cast<std::int32_t>(_ticks / TicksPerMillisecond % 1000);
    }
    [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    [[nodiscard]] constexpr double TotalMinutes() const {
        return static_cast<double>(_ticks) / TicksPerMinute;
    }
    [[nodiscard]] constexpr double TotalSeconds() const {
        return static_cast<double>(_ticks) / TicksPerSecond;
    }
    [[nodiscard]] constexpr double TotalMilliseconds() const {
        return static_cast<double>(_ticks) / TicksPerMillisecond;
    }
    [[nodiscard]] constexpr Duration ToDuration() const { return Duration{_ticks}; }

    /// Arithmetic throws std::overflow_error instead of wrapping.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    /// "[-][d.]hh:mm:ss[.fffffff]", for logs and test failures.
    [[nodiscard]] std::string ToString() const;
    friend void PrintTo(TimeSpan span, std::ostream* out);

private:
    std::int64_t _ticks = 0;
};

} // namespace mox::core
