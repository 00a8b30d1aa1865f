/*
 * Fixes how moments and durations are converted, worded and compared, with the boundary values
 * written out. The tests are independent: Unix seconds, duration texts, component and digit
 * helpers, then week starts. Local moments are given explicitly, with an offset where one matters,
 * so these results do not hang on the time zone of the machine.
 */
#include "core/extensions/DateTimeExtensions.h"

#include <gtest/gtest.h>

namespace mox::core::extensions {
namespace {

TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return TimeSpan(days, hours, minutes, seconds);
}

TEST(DateTimeExtensions, UnixSeconds) {
    EXPECT_EQ(ToUnixTimestamp(UnixEpoch), 0);
    EXPECT_EQ(FromUnixTimestamp(0), UnixEpoch);
    EXPECT_EQ(FromUnixTimestamp(0).Kind(), DateTimeKind::Utc);
    // Unlike FromUnixTimestamp, ToDateTime treats zero and negative seconds as no time at all and
    // gives the minimum value; from 1 upward it counts from the epoch.
    EXPECT_EQ(ToDateTime(0), DateTime::MinValue());
    EXPECT_EQ(ToDateTime(-1), DateTime::MinValue());
    EXPECT_EQ(ToDateTime(1), UnixEpoch.AddSeconds(1));
    EXPECT_EQ(ToUnixTimestamp(UnixEpoch.AddMilliseconds(1900)), 1);
    EXPECT_EQ(ToUnixTimestamp(UnixEpoch.AddMilliseconds(-1900)), -1) << "the fraction goes toward zero";
    EXPECT_EQ(FromUnixTimestamp(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc));

    // A moment not marked UTC is local time.
    const DateTime localNoon{2024, 3, 1, 12, 0, 0, DateTimeKind::Local};
    // The second argument is the local offset from UTC: noon at +2 hours is 10:00 UTC.
    EXPECT_EQ(ToUnixTimestamp(localNoon, TimeSpan(2, 0, 0)),
              ToUnixTimestamp(DateTime(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc)));
    EXPECT_THROW(FromUnixTimestamp(INT64_MAX), std::out_of_range);
}

// One duration with its expected text from four calls: Short and Shrunk come from
// ToShortTimeString with false and true, the others from the functions their names echo. For 1 day
// 02:03:04, Short drops the day, WithDays puts it in front as "01:", and Pretty folds it into the
// hours, 24 + 2 = 26. Shrunk leaves out the hours when that component is zero, even if days
// remain: 120 days give "00:00".
struct SpanTextCase {
    TimeSpan Span;
    const char* Short;
    const char* Shrunk;
    const char* WithDays;
    const char* Pretty;
};

TEST(DateTimeExtensions, DurationTexts) {
    const SpanTextCase cases[] = {
        {Span(0, 0, 5, 9), "00:05:09", "05:09", "00:05:09", "00:05:09"},
        {Span(0, 2, 0, 0), "02:00:00", "02:00:00", "02:00:00", "02:00:00"},
        {Span(1, 2, 3, 4), "02:03:04", "02:03:04", "01:02:03:04", "26:03:04"},
        {Span(3, 4, 5, 6), "04:05:06", "04:05:06", "03:04:05:06", "76:05:06"},
        {Span(120, 0, 0, 0), "00:00:00", "00:00", "120:00:00:00", "2880:00:00"},
        {Span(0, 1, 2, 3), "01:02:03", "01:02:03", "01:02:03", "01:02:03"},
        {Span(1, 2, 0, 7), "02:00:07", "02:00:07", "01:02:00:07", "26:00:07"},
        {Span(4, 4, 0, 0), "04:00:00", "04:00:00", "04:04:00:00", "100:00:00"},
        {TimeSpan::Zero(), "00:00:00", "00:00", "00:00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Span.ToString());
        EXPECT_EQ(ToShortTimeString(c.Span, false), c.Short);
        EXPECT_EQ(ToShortTimeString(c.Span, true), c.Shrunk);
        EXPECT_EQ(ToShortTimeStringWithDays(c.Span), c.WithDays);
        EXPECT_EQ(ToPrettySimpleTime(c.Span), c.Pretty);
    }
    // A negative duration has no text in the shrunk form, down to a single second below zero.
    EXPECT_EQ(ToShortTimeString(-Span(0, 0, 3, 0), true), "");
    EXPECT_EQ(ToShortTimeString(-Span(0, 0, 0, 1), true), "");
}

TEST(DateTimeExtensions, BiggestComponentDigitsAndBounds) {
    // The largest unit that is not zero is reported and the smaller ones are dropped, so 1 day 5
    // hours is 1 day. Zero and negative durations have no such unit and give nullopt.
    EXPECT_EQ(GetBiggestComponent(Span(1, 5, 0, 0)), (SpanComponent{1, DateTimeComponent::Day}));
    EXPECT_EQ(GetBiggestComponent(Span(0, 0, 0, 59)), (SpanComponent{59, DateTimeComponent::Second}));
    EXPECT_EQ(GetBiggestComponent(Span(0, 0, 7, 1)), (SpanComponent{7, DateTimeComponent::Minute}));
    EXPECT_EQ(GetBiggestComponent(TimeSpan::Zero()), std::nullopt);
    EXPECT_EQ(GetBiggestComponent(-Span(1, 0, 0, 0)), std::nullopt);

    // Zero counts as one digit and the sign as none. INT32_MIN is the delicate row, because its
    // absolute value does not fit in 32 bits.
    const std::pair<std::int32_t, std::int32_t> digits[] = {
        {0, 1}, {9, 1}, {10, 2}, {-99, 2}, {1'000'000'000, 10}, {INT32_MIN, 10}, {INT32_MAX, 10}};
    for (const auto& [n, count] : digits)
        EXPECT_EQ(GetDigitCount(n), count) << n;

    // Equal moments give the second, even where the kinds differ.
    const DateTime utc{5, DateTimeKind::Utc};
    const DateTime local{5, DateTimeKind::Local};
    // Both moments hold the same 5 ticks, so the kind is what reveals which argument came back.
    EXPECT_EQ(Min(utc, local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(Max(utc, local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(Min(TimeSpan{1}, TimeSpan{2}), TimeSpan{1});
    EXPECT_EQ(ZeroOrMore(TimeSpan{-5}), TimeSpan::Zero());
    EXPECT_EQ(ZeroOrMore(TimeSpan{5}), TimeSpan{5});
}

TEST(DateTimeExtensions, StartOfWeek) {
    const DateTime wednesday{2024, 5, 15, 15, 30, 0, DateTimeKind::Local};
    // Guards the test's own date: the expected week starts below are counted from a Wednesday.
    ASSERT_EQ(wednesday.DayOfWeek(), DayOfWeek::Wednesday);
    const DateTime monday = StartOfWeek(wednesday, DayOfWeek::Monday);
    EXPECT_EQ(monday, DateTime(2024, 5, 13));
    EXPECT_EQ(monday.Kind(), DateTimeKind::Local);
    EXPECT_EQ(StartOfWeek(monday, DayOfWeek::Monday), monday);
    // The start is midnight of the latest such weekday on or before the date. Thursday lies one
    // day ahead of this Wednesday, so it goes back six days to the 9th, not forward to the 16th.
    EXPECT_EQ(StartOfWeek(wednesday, DayOfWeek::Thursday), DateTime(2024, 5, 9));
    EXPECT_EQ(StartOfWeek(wednesday, DayOfWeek::Sunday), DateTime(2024, 5, 12));
}

} // namespace
} // namespace mox::core::extensions
