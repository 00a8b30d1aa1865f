#pragma once
/// Moments to and from the whole unix seconds in which the saved record keeps them, and the
/// duration texts of the screens ("02:03:04", "Refill in: 01:02:03").
#include "core/DateTime.h"
#include "core/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mox::core::extensions {

/// 1970-01-01 00:00:00 UTC.
inline constexpr DateTime UnixEpoch{621'355'968'000'000'000, DateTimeKind::Utc};

enum class DateTimeComponent : std::int32_t {
    None = 0,
    Second = 1,
    Minute = 2,
    Hour = 3,
    Day = 4
};

/// The largest non-zero part of a span, as GetBiggestComponent finds it.
struct SpanComponent {
    std::int32_t Value = 0;
    DateTimeComponent Component = DateTimeComponent::None;
    friend bool operator==(const SpanComponent&, const SpanComponent&) = default;
};

/// UnixEpoch plus that many seconds, UTC; throws std::out_of_range outside the calendar.
DateTime FromUnixTimestamp(std::int64_t seconds);
/// As FromUnixTimestamp, but 0 and below give the smallest moment, the saved record's "never".
DateTime ToDateTime(std::int64_t seconds);
/// Whole seconds since UnixEpoch, the fraction dropped toward zero. A moment not marked UTC is
/// taken as local time: in the system's zone, or with the given offset (local minus UTC).
std::int64_t ToUnixTimestamp(DateTime moment);
std::int64_t ToUnixTimestamp(DateTime moment, TimeSpan utcOffset);

/// "hh:mm:ss" without days (1 d 2 h 3 min 4 s gives "02:03:04"). With shrink, no hours are
/// written while they are 0: "05:09". A negative span with shrink gives "".
std::string ToShortTimeString(TimeSpan span, bool shrink);
/// "dd:hh:mm:ss" with days only when there are any: "03:04:05:06", "120:00:00:00", "04:05:06".
std::string ToShortTimeStringWithDays(TimeSpan span);
/// Total whole hours, then minutes and seconds: "01:02:03", "26:00:07", "100:00:00".
std::string ToPrettySimpleTime(TimeSpan span);

/// Days, else hours, else minutes, else seconds, whichever is first above 0; nothing for a span
/// of less than a second.
std::optional<SpanComponent> GetBiggestComponent(TimeSpan span);

/// Decimal digits of |n|: 1 for 0..9, up to 10.
std::int32_t GetDigitCount(std::int32_t n);

/// The earlier or the later; the second when they are equal.
inline DateTime Min(DateTime a, DateTime b) { return a < b ? a : b; }
inline DateTime Max(DateTime a, DateTime b) { return a > b ? a : b; }
inline TimeSpan Min(TimeSpan a, TimeSpan b) { return a < b ? a : b; }
inline TimeSpan Max(TimeSpan a, TimeSpan b) { return a > b ? a : b; }

/// A negative span becomes zero.
inline TimeSpan ZeroOrMore(TimeSpan span) { return span < TimeSpan::Zero() ? TimeSpan::Zero() : span; }

/// Midnight of the most recent firstDay on or before the moment, with the moment's kind.
DateTime StartOfWeek(DateTime moment, DayOfWeek firstDay);

} // namespace mox::core::extensions
