/*
 * Checks calendar and time-span arithmetic against literal expected values, from component
 * splitting and overflow to conversion between UTC and local time. DateTime equality looks at
 * ticks alone, so a match between two moments says nothing of their kind; the kind is checked on
 * its own where it matters. Tests that pass an offset don't depend on the machine, while those
 * that read the system zone either just round-trip a moment or install a zone through SystemZone,
 * which changes the whole process's environment until its destructor runs.
 */
#include "core/DateTime.h"
#include "core/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

namespace mox::core {
namespace {

using namespace std::chrono_literals;

TEST(TimeSpan, ComponentsTakeTheSignOfTheSpan) {
    const TimeSpan span(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    // One day and two hours make 26 hours, and 4 s with 500 ms are 4.5 s, or 4.5/3600 of an hour.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.5 / 3600);

    const TimeSpan negative = -TimeSpan(0, 1, 30, 15);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Seconds(), -15);
    EXPECT_EQ(negative.Days(), 0);

    EXPECT_EQ(TimeSpan{90min}, TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromSeconds(1.5), TimeSpan{1500ms});
    EXPECT_EQ(TimeSpan(0, 0, -1), TimeSpan{-TimeSpan::TicksPerSecond});
    // Days stand before a dot, and the fraction fills seven digits, so 5 ms print as 0050000.
    EXPECT_EQ((-TimeSpan(1, 2, 3, 4, 5)).ToString(), "-1.02:03:04.0050000");
}

TEST(TimeSpan, OverflowIsAnErrorNotAWrap) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan{1}, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan{1}, std::overflow_error);
    // The lowest tick count has no positive counterpart, so even a plain negation can overflow.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    // NaN compares false with both bounds, so a pure range check would let it through.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
}

TEST(DateTime, CalendarParts) {
    struct Case {
        DateTime Moment;
        int Year, Month, Day, DayOfYear;
        DayOfWeek Weekday;
    };
    // 2000 is divisible by 400 and so a leap year: 31 + 29 makes 29 February day 60. 2024 ends on
    // day 366, 9999 on day 365.
    const Case cases[] = {
        {DateTime::MinValue(), 1, 1, 1, 1, DayOfWeek::Monday},
        {DateTime(1970, 1, 1), 1970, 1, 1, 1, DayOfWeek::Thursday},
        {DateTime(2000, 2, 29), 2000, 2, 29, 60, DayOfWeek::Tuesday},
        {DateTime(2024, 12, 31), 2024, 12, 31, 366, DayOfWeek::Tuesday},
        {DateTime::MaxValue(), 9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Moment.ToString());
        EXPECT_EQ(c.Moment.Year(), c.Year);
        EXPECT_EQ(c.Moment.Month(), c.Month);
        EXPECT_EQ(c.Moment.Day(), c.Day);
        EXPECT_EQ(c.Moment.DayOfYear(), c.DayOfYear);
        EXPECT_EQ(c.Moment.DayOfWeek(), c.Weekday);
    }
    const DateTime moment(2024, 5, 15, 15, 30, 45, 250, DateTimeKind::Utc);
    EXPECT_EQ(moment.Hour(), 15);
    EXPECT_EQ(moment.Minute(), 30);
    EXPECT_EQ(moment.Second(), 45);
    EXPECT_EQ(moment.Millisecond(), 250);
    EXPECT_EQ(moment.Date(), DateTime(2024, 5, 15));
    EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(moment.ToString(), "2024-05-15 15:30:45.2500000Z");

    // 2023 has no 29 February; the constructor refuses the date and doesn't roll it over to 1
    // March.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsTheKindAndComparesByTicksAlone) {
    const DateTime utc(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // The day is cut to the length of the target month: 31 January becomes 29 February 2024. Going
    // back 13 months lands in December, which has 31 days, so the day stays.
    EXPECT_EQ(utc.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(utc.AddMonths(-13), DateTime(2022, 12, 31, 10, 0, 0));
    EXPECT_EQ(utc.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(utc.AddDays(1.5).Kind(), DateTimeKind::Utc);
    // 1.5 days are 36 hours: 31 January 10:00 becomes 1 February 22:00.
    EXPECT_EQ(utc.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(utc + TimeSpan{90min} - utc, TimeSpan{90min});

    EXPECT_EQ(utc, utc.SpecifyKind(DateTimeKind::Local)) << "the kind takes no part";
    EXPECT_LT(utc, utc.AddTicks(1));

    EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue().AddMonths(-1), std::out_of_range);
}

TEST(DateTime, LocalTimeThroughAnOffsetOrTheSystemZone) {
    const TimeSpan plusTwo(2, 0, 0);
    const DateTime utc(2024, 6, 1, 22, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime(plusTwo);
    EXPECT_EQ(local, DateTime(2024, 6, 2, 0, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The Local kind stops a second shift, which would give 02:00.
    EXPECT_EQ(local.ToLocalTime(plusTwo), local) << "already local";
    EXPECT_EQ(local.ToUniversalTime(plusTwo), utc);
    EXPECT_EQ(local.ToUniversalTime(plusTwo).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime(plusTwo), utc) << "already UTC";
    // Unmarked moments are UTC to ToLocalTime and local to ToUniversalTime.
    const DateTime unmarked = utc.SpecifyKind(DateTimeKind::Unspecified);
    EXPECT_EQ(unmarked.ToLocalTime(plusTwo), local);
    // The offset is subtracted because the moment counts as local: 22:00 becomes 20:00.
    EXPECT_EQ(unmarked.ToUniversalTime(plusTwo), utc - plusTwo);
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(plusTwo), DateTime::MinValue()) << "clamped";

    // The system zone round-trips a moment away from any clock change.
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);

    // 1,700,000,000 s are 19,675 days and 80,000 s, and 80,000 s are 22:13:20.
    const auto now = std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}};
    EXPECT_EQ(DateTime::FromSystemClock(now), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromSystemClock(now).ToSystemClock(), now);
}

} // namespace
} // namespace mox::core

namespace mox::core {
namespace {

// Sets the process's zone for one test and puts the old one back.
class SystemZone {
public:
    explicit SystemZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // unset TZ leaves _old empty, so the destructor can tell it from one set to empty text.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~SystemZone() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(DateTime, SystemZoneFollowsSummerTime) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no zone data";
    // Needs a name: an unnamed temporary would restore the old zone at the end of this statement.
    const SystemZone berlin("Europe/Berlin");
    const DateTime summer(2024, 6, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime winter(2024, 1, 1, 10, 0, 0, DateTimeKind::Utc);
    // Berlin is two hours ahead of UTC in summer and one in winter.
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2024, 6, 1, 12, 0, 0));
    EXPECT_EQ(winter.ToLocalTime(), DateTime(2024, 1, 1, 11, 0, 0));
    EXPECT_EQ(DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(), summer);
    EXPECT_EQ(DateTime(2024, 1, 1, 11, 0, 0).ToUniversalTime(), winter) << "unmarked counts as local";
}

} // namespace
} // namespace mox::core
