#pragma once
/// A moment on the proleptic Gregorian calendar, counted in 100-nanosecond ticks from
/// 0001-01-01 00:00:00 up to 9999-12-31 23:59:59.9999999, with a kind saying whether it is UTC,
/// local time or unmarked. Moments compare by ticks alone: the kind never takes part.
/// Tick 0 is both the smallest moment and the saved record's "never".
///
/// Core never reads a clock: the current moment comes from the runtime's clock, through
/// FromSystemClock. Local time is reached either through an offset the caller passes or through
/// the system's time zone (ToLocalTime(), ToUniversalTime()).
#include "core/TimeSpan.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace mox::core {

enum class DateTimeKind : std::uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2
};

enum class DayOfWeek : std::uint8_t {
    Sunday = 0,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday
};

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    /// The smallest moment, unmarked.
    constexpr DateTime() = default;
    /// Throws std::out_of_range for ticks outside [0, MaxTicks].
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {
        if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: moment outside 0001-9999");
    }
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(std::int32_t year, std::int32_t month, std::int32_t day,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
             std::int32_t second, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
             std::int32_t second, std::int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime{}; }
    static constexpr DateTime MaxValue() { return DateTime{MaxTicks}; }
    /// A system clock reading as a UTC moment; throws std::out_of_range outside the calendar.
    static DateTime FromSystemClock(std::chrono::system_clock::time_point time);
    [[nodiscard]] std::chrono::system_clock::time_point ToSystemClock() const;

    static bool IsLeapYear(std::int32_t year);
    /// Throws std::out_of_range for a month outside 1..12.
    static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return _ticks; }
    [[nodiscard]] constexpr DateTimeKind Kind() const { return _kind; }
    [[nodiscard]] DateTime SpecifyKind(DateTimeKind kind) const;

    [[nodiscard]] std::int32_t Year() const;
    [[nodiscard]] std::int32_t Month() const;
    [[nodiscard]] std::int32_t Day() const;
    [[nodiscard]] std::int32_t DayOfYear() const;
    [[nodiscard]] std::int32_t Hour() const;
    [[nodiscard]] std::int32_t Minute() const;
    [[nodiscard]] std::int32_t Second() const;
    [[nodiscard]] std::int32_t Millisecond() const;
    [[nodiscard]] mox::core::DayOfWeek DayOfWeek() const;
    /// Midnight of the same day, same kind.
    [[nodiscard]] DateTime Date() const;
    [[nodiscard]] TimeSpan TimeOfDay() const;

    /// These throw std::out_of_range when the result leaves the calendar; the kind is kept.
    [[nodiscard]] DateTime Add(TimeSpan span) const;
    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddDays(double days) const;
    /// The day is cut to the end of a shorter month: 31 January plus one month is 28 or 29 February.
    [[nodiscard]] DateTime AddMonths(std::int32_t months) const;
    [[nodiscard]] DateTime AddYears(std::int32_t years) const;

    friend DateTime operator+(DateTime moment, TimeSpan span) { return moment.Add(span); }
    friend DateTime operator-(DateTime moment, TimeSpan span) { return moment.Add(-span); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan{a._ticks - b._ticks}; }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a._ticks <=> b._ticks;
    }

    /// UTC and unmarked moments are taken as UTC and moved by the offset (local minus UTC);
    /// a local moment is returned as it is. Clamped to the calendar, like the system conversion.
    [[nodiscard]] DateTime ToLocalTime(TimeSpan utcOffset) const;
    /// Local and unmarked moments are taken as local time with that offset; a UTC moment is
    /// returned as it is.
    [[nodiscard]] DateTime ToUniversalTime(TimeSpan utcOffset) const;
    /// The same two conversions through the system's time zone, with its offset at that moment.
    [[nodiscard]] DateTime ToLocalTime() const;
    [[nodiscard]] DateTime ToUniversalTime() const;

    /// "yyyy-MM-dd HH:mm:ss[.fffffff]" followed by "Z" for a UTC moment.
    [[nodiscard]] std::string ToString() const;
    friend void PrintTo(DateTime moment, std::ostream* out);

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace mox::core
