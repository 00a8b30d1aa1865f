/*
 * Turns a count of 100-nanosecond ticks into calendar fields and back, and moves moments by spans,
 * months and zone offsets. Everything calendar-based rests on two inverse functions, one from a
 * date to a day number and one back, with the time of day being the remainder within a day.
 * Constructors check their fields before combining them, and the field getters work the answer out
 * from the ticks on every call. Arithmetic that leaves years 1 to 9999 throws, while zone
 * conversions clamp instead. The conversions without an argument find the system's offset and pass
 * it to the overloads that take one.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace mox::core {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t DaysToUnixEpoch = 719'162;

// Proleptic Gregorian day numbers after H. Hinnant's civil-from-days algorithms, shifted so that
// day 0 is 0001-01-01.
constexpr std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, so a leap day falls at the very end and January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Subtracting 399 makes the truncating division round down for negative years.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0, 31, 61, 92
    // and so on. 1 January is m = 10, which gives day 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + DaysToUnixEpoch;
}

// A calendar date with month and day counted from 1.
struct Civil {
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;
};

// Inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
constexpr Civil CivilFromDays(std::int64_t days) {
    days += 719468 - DaysToUnixEpoch;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day closing year 3:
    // (1460 - 1) / 365 is 3, where a plain division would give 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 306 gives 1532 / 153 = 10, January, and the next line then
    // gives day 1.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
            static_cast<std::int32_t>(day)};
}

static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(1970, 1, 1) == DaysToUnixEpoch);

// Passes valid ticks through, so it can wrap an expression.
std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range("DateTime: moment outside 0001-9999");
    return ticks;
}

// Pins to the nearest end of the calendar instead of throwing: moving tick 0 by a negative offset
// leaves it at 0.
std::int64_t Clamped(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

std::int64_t DateTicks(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year outside 1-9999");
    // DaysInMonth itself throws for a month outside 1-12, so the month is checked here too.
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) throw std::out_of_range("DateTime: no such day");
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay;
}

// Second 60 is refused, so leap seconds cannot be represented.
std::int64_t TimeTicks(std::int32_t hour, std::int32_t minute, std::int32_t second,
                       std::int32_t millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: no such time of day");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

std::int64_t AddScaled(std::int64_t ticks, double value, std::int64_t ticksPerUnit) {
    // Rounds to a whole tick, halves away from zero.
    const double delta = std::round(value * static_cast<double>(ticksPerUnit));
    // Written as a negated comparison so that NaN is refused as well. It must precede the cast,
    // which is undefined for a double that does not fit; afterwards both operands are at most
    // about 3.2e18, so their sum cannot overflow 64 bits.
    if (!(std::fabs(delta) <= static_cast<double>(DateTime::MaxTicks)))
        throw std::out_of_range("DateTime: moment outside 0001-9999");
    return CheckedTicks(ticks + static_cast<std::int64_t>(delta));
}

// Offset of the system's zone (local minus UTC) at a UTC instant given in unix seconds.
std::int64_t SystemOffsetSeconds(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A time the system cannot convert is treated as having no offset from UTC.
    if (localtime_r(&time, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

constexpr std::int64_t UnixEpochTicks = DaysToUnixEpoch * TimeSpan::TicksPerDay;

// Rounds towards negative infinity, where plain division truncates: -1 divided by 10 gives -1, not
// 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, DateTimeKind kind)
    : _ticks(DateTicks(year, month, day)), _kind(kind) {}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                   std::int32_t minute, std::int32_t second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                   std::int32_t minute, std::int32_t second, std::int32_t millisecond, DateTimeKind kind)
    : _ticks(DateTicks(year, month, day) + TimeTicks(hour, minute, second, millisecond)), _kind(kind) {}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point time) {
    // The cast truncates towards zero, so any part finer than a tick is lost.
    const auto sinceEpoch = std::chrono::duration_cast<TimeSpan::Duration>(time.time_since_epoch()).count();
    return DateTime{UnixEpochTicks + sinceEpoch, DateTimeKind::Utc};
}

// The kind is not consulted: the ticks are read as UTC, so a local moment has to be converted
// first.
std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
    return std::chrono::system_clock::time_point{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            TimeSpan::Duration{_ticks - UnixEpochTicks})};
}

bool DateTime::IsLeapYear(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::int32_t DateTime::DaysInMonth(std::int32_t year, std::int32_t month) {
    static constexpr std::int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table is indexed. The year is not checked here.
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month outside 1-12");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Relabels only; the ticks stay, so 12:00 remains 12:00 under the new kind.
DateTime DateTime::SpecifyKind(DateTimeKind kind) const {
    DateTime copy = *this;
    copy._kind = kind;
    return copy;
}

std::int32_t DateTime::Year() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Year; }
std::int32_t DateTime::Month() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Month; }
std::int32_t DateTime::Day() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Day; }

std::int32_t DateTime::DayOfYear() const {
    const std::int64_t days = _ticks / TimeSpan::TicksPerDay;
    // Day number minus that of 1 January of the same year, plus one because the count starts at 1.
    return static_cast<std::int32_t>(days - DaysFromCivil(CivilFromDays(days).Year, 1, 1)) + 1;
}

std::int32_t DateTime::Hour() const {
    return static_cast<std::int32_t>(_ticks / TimeSpan::TicksPerHour % 24);
}
std::int32_t DateTime::Minute() const {
    return static_cast<std::int32_t>(_ticks / TimeSpan::TicksPerMinute % 60);
}
std::int32_t DateTime::Second() const {
    return static_cast<std::int32_t>(_ticks / TimeSpan::TicksPerSecond % 60);
}
std::int32_t DateTime::Millisecond() const {
    return static_cast<std::int32_t>(_ticks / TimeSpan::TicksPerMillisecond % 1000);
}

mox::core::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<mox::core::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

// Ticks are never negative, so removing the remainder always rounds down to midnight.
DateTime DateTime::Date() const { return DateTime{_ticks - _ticks % TimeSpan::TicksPerDay, _kind}; }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan{_ticks % TimeSpan::TicksPerDay}; }

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum = 0;
    // Signed overflow would be undefined, so it is caught here; a sum that fits but lies outside
    // the calendar is refused by the constructor below.
    if (__builtin_add_overflow(_ticks, ticks, &sum))
        throw std::out_of_range("DateTime: moment outside 0001-9999");
    return DateTime{sum, _kind};
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return DateTime{AddScaled(_ticks, milliseconds, TimeSpan::TicksPerMillisecond), _kind};
}
DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime{AddScaled(_ticks, seconds, TimeSpan::TicksPerSecond), _kind};
}
DateTime DateTime::AddMinutes(double minutes) const {
    return DateTime{AddScaled(_ticks, minutes, TimeSpan::TicksPerMinute), _kind};
}
DateTime DateTime::AddHours(double hours) const {
    return DateTime{AddScaled(_ticks, hours, TimeSpan::TicksPerHour), _kind};
}
DateTime DateTime::AddDays(double days) const {
    return DateTime{AddScaled(_ticks, days, TimeSpan::TicksPerDay), _kind};
}

DateTime DateTime::AddMonths(std::int32_t months) const {
    // The whole calendar spans fewer than 120,000 months, so a larger shift could not succeed from
    // any start.
    if (months < -120'000 || months > 120'000) throw std::out_of_range("DateTime: moment outside 0001-9999");
    const Civil date = CivilFromDays(_ticks / TimeSpan::TicksPerDay);
    // Months counted from January of year 0. For 31 January 2024 plus one month this is 2024 * 12
    // + 0 + 1 = 24289, which splits into year 2024 and month 2, and the day is cut from 31 to 29.
    const std::int64_t monthIndex = std::int64_t{date.Year} * 12 + (date.Month - 1) + months;
    // The index can be negative, and rounding down keeps the month within 1-12 even then; such a
    // year is refused below.
    const auto year = static_cast<std::int32_t>(FloorDiv(monthIndex, 12));
    const auto month = static_cast<std::int32_t>(monthIndex - std::int64_t{year} * 12 + 1);
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: moment outside 0001-9999");
    const std::int32_t day = std::min(date.Day, DaysInMonth(year, month));
    return DateTime{DateTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind};
}

DateTime DateTime::AddYears(std::int32_t years) const {
    // Keeps the multiplication by 12 from overflowing. 29 February moved to a common year becomes
    // 28 February, through AddMonths.
    if (years < -10'000 || years > 10'000) throw std::out_of_range("DateTime: moment outside 0001-9999");
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime(TimeSpan utcOffset) const {
    // Returning early keeps a moment that is already local from being shifted twice.
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime{Clamped(_ticks + utcOffset.Ticks()), DateTimeKind::Local};
}

DateTime DateTime::ToUniversalTime(TimeSpan utcOffset) const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime{Clamped(_ticks - utcOffset.Ticks()), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // Rounding down matters before 1970, where truncation would pick the following second for a
    // fractional one.
    const std::int64_t unixSeconds = FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    return ToLocalTime(TimeSpan{SystemOffsetSeconds(unixSeconds) * TimeSpan::TicksPerSecond});
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The zone's offset is known for UTC instants: guess with the offset at the local reading taken
    // as UTC, then correct once with the offset at the instant that guess gives.
    const std::int64_t localSeconds = FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    // Take a zone at -5 h that changes to -4 h at 07:00 UTC. A local 03:30 that day first reads -5
    // h, which puts the guess at 08:30 UTC; there the offset is -4 h, and the result is 07:30 UTC.
    const std::int64_t first = SystemOffsetSeconds(localSeconds);
    const std::int64_t second = SystemOffsetSeconds(localSeconds - first);
    return ToUniversalTime(TimeSpan{second * TimeSpan::TicksPerSecond});
}

std::string DateTime::ToString() const {
    const Civil date = CivilFromDays(_ticks / TimeSpan::TicksPerDay);
    // The longest text is 28 characters: 19 for date and time, 8 for the fraction, 1 for the Z.
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.Year, date.Month,
                               date.Day, Hour(), Minute(), Second());
    // The fraction is left out when zero and otherwise padded to seven digits: 50,000 ticks, or 5
    // ms, print as .0050000.
    if (const std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond; fraction != 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, ".%07lld",
                                static_cast<long long>(fraction));
    if (_kind == DateTimeKind::Utc) std::snprintf(buffer + length, sizeof buffer - length, "Z");
    return buffer;
}

// GoogleTest finds this by its name and argument type when it prints a moment in a failed
// assertion.
void PrintTo(DateTime moment, std::ostream* out) { *out << moment.ToString(); }

} // namespace mox::core
