/*
 * Converts between moments and unix seconds by tick arithmetic around UnixEpoch, and turns spans
 * into clock texts or their leading part. The two ToShortTimeString variants write into a builder
 * taken from PooledStringBuilder and give it back through ToStringAndFree, while
 * ToPrettySimpleTime fills a string of its own. Nothing is kept here between calls.
 */
#include "core/extensions/DateTimeExtensions.h"

#include "core/extensions/NumberExtensions.h"
#include "core/pools/PooledStringBuilder.h"

#include <cmath>
#include <stdexcept>

namespace mox::core::extensions {
namespace {

using pools::PooledStringBuilder;

// (width - digit count) zeros, then the number: 5 gives "05", 120 gives "120".
void AppendPadded(std::string& builder, std::int32_t value, std::int32_t width) {
    // The width is a minimum: a longer number is written whole, never cut.
    for (std::int32_t i = GetDigitCount(value); i < width; ++i)
        builder.push_back('0');
    builder += std::to_string(value);
}

// "0" and the number up to 9, else the number: 7 gives "07", 12 gives "12".
void AppendTwoDigits(std::string& builder, std::int32_t value) {
    if (value <= 9) builder.push_back('0');
    builder += std::to_string(value);
}

} // namespace

DateTime FromUnixTimestamp(std::int64_t seconds) {
    // The limits are in seconds so that the range check comes before the multiplication, which
    // could otherwise overflow for a large argument.
    constexpr std::int64_t maxSeconds = (DateTime::MaxTicks - UnixEpoch.Ticks()) / TimeSpan::TicksPerSecond;
    constexpr std::int64_t minSeconds = -UnixEpoch.Ticks() / TimeSpan::TicksPerSecond;
    if (seconds < minSeconds || seconds > maxSeconds)
        throw std::out_of_range("FromUnixTimestamp: moment outside 0001-9999");
    return DateTime{UnixEpoch.Ticks() + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc};
}

DateTime ToDateTime(std::int64_t seconds) {
    // Negative seconds are valid for FromUnixTimestamp but not kept here, so a moment at or before
    // the epoch does not survive a round trip through ToUnixTimestamp and this function.
    return seconds <= 0 ? DateTime::MinValue() : FromUnixTimestamp(seconds);
}

std::int64_t ToUnixTimestamp(DateTime moment) {
    // Half a second before the epoch gives 0, not -1, because integer division drops the fraction.
    return (moment.ToUniversalTime().Ticks() - UnixEpoch.Ticks()) / TimeSpan::TicksPerSecond;
}

std::int64_t ToUnixTimestamp(DateTime moment, TimeSpan utcOffset) {
    return (moment.ToUniversalTime(utcOffset).Ticks() - UnixEpoch.Ticks()) / TimeSpan::TicksPerSecond;
}

std::string ToShortTimeString(TimeSpan span, bool shrink) {
    auto text = PooledStringBuilder::GetInstance();
    // Hours() is the hour part without days, so with shrink a span of 1 day, 5 minutes and 9
    // seconds gives "05:09".
    if (!shrink || span.Hours() > 0) {
        AppendPadded(text->Builder, span.Hours(), 2);
        text->Builder.push_back(':');
    }
    if (span.Minutes() >= 0 && span.Seconds() >= 0) {
        AppendPadded(text->Builder, span.Minutes(), 2);
        text->Builder.push_back(':');
        AppendPadded(text->Builder, span.Seconds(), 2);
    }
    return PooledStringBuilder::ToStringAndFree(std::move(text));
}

std::string ToShortTimeStringWithDays(TimeSpan span) {
    auto text = PooledStringBuilder::GetInstance();
    std::string& builder = text->Builder;
    if (span.Days() > 0) {
        AppendPadded(builder, span.Days(), 2);
        builder.push_back(':');
    }
    AppendPadded(builder, span.Hours(), 2);
    builder.push_back(':');
    AppendPadded(builder, span.Minutes(), 2);
    builder.push_back(':');
    AppendPadded(builder, span.Seconds(), 2);
    // The move gives up the pooled object, so the builder reference must not be used after this
    // call.
    return PooledStringBuilder::ToStringAndFree(std::move(text));
}

std::string ToPrettySimpleTime(TimeSpan span) {
    // Days are folded into the hours: 1 day 2 hours counts as 26 here, where ToShortTimeString
    // would write "02".
    const double hours = std::floor(span.TotalHours());
    std::string text;
    if (hours > 9) {
        AppendGeneral(text, hours);
    } else {
        text.push_back('0');
        AppendGeneral(text, hours);
    }
    text.push_back(':');
    AppendTwoDigits(text, span.Minutes());
    text.push_back(':');
    AppendTwoDigits(text, span.Seconds());
    return text;
}

std::optional<SpanComponent> GetBiggestComponent(TimeSpan span) {
    // Tested from the largest part down and cut, not rounded: 1 day 23 hours gives 1 and Day.
    if (span.Days() > 0) return SpanComponent{span.Days(), DateTimeComponent::Day};
    if (span.Hours() > 0) return SpanComponent{span.Hours(), DateTimeComponent::Hour};
    if (span.Minutes() > 0) return SpanComponent{span.Minutes(), DateTimeComponent::Minute};
    if (span.Seconds() > 0) return SpanComponent{span.Seconds(), DateTimeComponent::Second};
    return std::nullopt;
}

// The sign is not counted: -120 has 3 digits.
std::int32_t GetDigitCount(std::int32_t n) {
    // As unsigned, so that the smallest int has a magnitude too.
    std::uint32_t magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    std::int32_t digits = 1;
    while (magnitude >= 10)
        magnitude /= 10, ++digits;
    return digits;
}

DateTime StartOfWeek(DateTime moment, DayOfWeek firstDay) {
    // Adding 7 keeps the dividend from going negative, as % would then give a negative result. A
    // day numbered 0 with a firstDay numbered 1 gives (0 - 1 + 7) % 7 = 6 days back; equal days
    // give 0.
    const int back = (static_cast<int>(moment.DayOfWeek()) - static_cast<int>(firstDay) + 7) % 7;
    return moment.Date().AddTicks(-back * TimeSpan::TicksPerDay);
}

} // namespace mox::core::extensions
