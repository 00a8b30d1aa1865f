/*
 * Pins down the exact text that numbers get for display, and also covers rounding to a step and
 * the e-mail check. The two short forms share their suffix arguments but drop digits differently:
 * ShortForm cuts them off, RoundShortForm rounds with halves going to the even neighbour. Most
 * tests walk a table of inputs and print the input on failure, so a new case is usually just a new
 * row.
 */
#include "core/extensions/NumberExtensions.h"

#include <gtest/gtest.h>

namespace mox::core::extensions {
namespace {

TEST(NumberExtensions, PrettyStringGroupsFromTheThreshold) {
    struct Case {
        std::int64_t Value;
        std::int64_t ShowAbove;
        const char* Text;
    };
    // The threshold is inclusive: 1000 with ShowAbove 1000 is grouped. It is compared with the
    // signed value, so -5000 falls below it and stays plain. Zero with a threshold of zero gives
    // empty text.
    const Case cases[] = {
        {999, 1000, "999"},
        {1000, 1000, "1,000"},
        {1'234'567, 1000, "1,234,567"},
        {1'000'005, 1000, "1,000,005"},
        {-5000, 1000, "-5000"},
        {12'345, 100'000, "12345"},
        {123'456, 100'000, "123,456"},
        {0, 0, ""},
        {INT64_MAX, 1000, "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrettyString(c.Value, c.ShowAbove), c.Text) << c.Value;

    EXPECT_EQ(PrettyString(std::int32_t{4500}), "4,500");
    // 2500.5 is an exact half even as a float, so it goes to the even 2500.
    EXPECT_EQ(PrettyString(2500.5f), "2,500");
    EXPECT_EQ(PrettyString(1500.5), "1,500") << "halves to even";
    EXPECT_EQ(PrettyString(1501.5), "1,502");
    std::string builder = "x";
    // This overload appends, so the "x" already in the builder must survive.
    EXPECT_TRUE(PrettyString(1000, builder, 1000));
    EXPECT_EQ(builder, "x1,000");
}

TEST(NumberExtensions, ShortFormCutsDecimals) {
    struct Case {
        std::int64_t Value;
        const char* One;
        const char* Two;
    };
    // An exact 1000 shows no decimals, but 1001 is 1.001 and keeps its zeros after the cut, as
    // 1.0K. 1,999,999 stays at 1.9M because nothing rounds up. The flag picks two decimals over
    // one.
    const Case cases[] = {
        {999, "999", "999"},          {1000, "1K", "1K"},
        {1001, "1.0K", "1.00K"},      {1500, "1.5K", "1.50K"},
        {1050, "1.0K", "1.05K"},      {3'400'000, "3.4M", "3.40M"},
        {1'999'999, "1.9M", "1.99M"}, {2'500'000'000, "2.5B", "2.50B"},
        {-5000, "-5000", "-5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortForm(c.Value, "B", "M", "K", false, ""), c.One) << c.Value;
        EXPECT_EQ(ShortForm(c.Value, "B", "M", "K", true, ""), c.Two) << c.Value;
    }
    EXPECT_EQ(ShortForm(1500, "B", "M", "K", false, " "), "1.5 K");
    EXPECT_EQ(ShortForm(999, "B", "M", "K", false, " "), "999") << "no space and no suffix below 1000";
}

TEST(NumberExtensions, RoundShortFormRoundsHalvesToEven) {
    struct Case {
        std::int64_t Value;
        int Digits;
        const char* Text;
    };
    // 1.25 goes down to 1.2 and 1.35 up to 1.4, each to the even digit. Zeros aren't padded: 1000
    // with two digits is 1K.
    const Case cases[] = {
        {1'234'567, 1, "1.2M"}, {1'250'000, 1, "1.2M"}, {1'350'000, 1, "1.4M"}, {2500, 0, "2K"},
        {3500, 0, "4K"},        {999, 1, "999"},        {1000, 2, "1K"},        {7'000'000'000, 1, "7B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundShortForm(c.Value, "B", "M", "K", c.Digits, ""), c.Text) << c.Value;
    EXPECT_EQ(RoundShortForm(1500, "B", "M", "K", 1, " "), "1.5 K");
}

TEST(NumberExtensions, RoundToNearest) {
    struct Case {
        std::int64_t Amount;
        std::int32_t Nearest;
        bool OnlyUp;
        std::int64_t Result;
    };
    // The quotient is what gets rounded: 1250 / 100 = 12.5 goes to 12, 13.5 to 14. With OnlyUp the
    // result never drops below the amount: 50 would round to 0, so 50 comes back.
    const Case cases[] = {
        {1249, 100, false, 1200}, {1250, 100, false, 1200}, {1350, 100, false, 1400}, {250, 100, false, 200},
        {350, 100, false, 400},   {50, 100, true, 50},      {150, 100, true, 200},    {100, 100, true, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToNearest(c.Amount, c.Nearest, c.OnlyUp), c.Result) << c.Amount;
        EXPECT_EQ(RoundToNearest(static_cast<std::int32_t>(c.Amount), c.Nearest, c.OnlyUp), c.Result)
            << c.Amount;
    }
    // Division by zero gives an infinite quotient; the answer is bounded, not undefined.
    EXPECT_EQ(RoundToNearest(std::int32_t{5}, 0), 0);
}

TEST(NumberExtensions, EmailAddresses) {
    // Brackets around the domain needn't pair up, one closing newline is accepted, and letters
    // outside ASCII are fine.
    const char* valid[] = {
        "player@example.com", "first.last-name@mail.example.org",
        "a_b@x-y.co",         "x@[192.168.0.1]",
        "x@[1.22.333.com]",   "x@example.com]",
        "user@host.123",      "me@example.com\n",
        "jörg@exämple.de",
    };
    // Near misses: a last label of one letter or of five, letters mixed with a digit, four digits,
    // an empty label, a second newline.
    const char* invalid[] = {
        "",
        "example.com",
        "@example.com",
        "a b@example.com",
        "a@example.c",
        "a@example.comms",
        "a@example",
        "a@.com",
        "a@b..com",
        "a@[1.2.com",
        "a@[1.2.3.4567]",
        "a@b@c.com",
        "a@b.com\n\n",
        "a@b.c0m",
        "a+b@example.com",
    };
    for (const char* text : valid)
        EXPECT_TRUE(IsValidEmail(text)) << text;
    for (const char* text : invalid)
        EXPECT_FALSE(IsValidEmail(text)) << text;
}

// A pattern matcher with backtracking would recurse or loop on these; they must come back at once.
TEST(NumberExtensions, EmailTestIsLinearOnAMegabyte) {
    const std::string local(1 << 20, 'a');
    EXPECT_TRUE(IsValidEmail(local + "@example.com"));
    // With no dot in its domain, this address has to be refused.
    EXPECT_FALSE(IsValidEmail(local + "@" + local));
    std::string labels;
    for (int i = 0; i < (1 << 19); ++i)
        labels += "a.";
    EXPECT_TRUE(IsValidEmail("me@" + labels + "com"));
    // The fault sits in the last label, after half a million good ones, which is where
    // backtracking would start to retry.
    EXPECT_FALSE(IsValidEmail("me@" + labels + "c"));
}

TEST(NumberExtensions, GeneralNumberText) {
    // Large and small magnitudes switch to a capital E with a signed exponent of at least two
    // digits; whole numbers get no decimal point.
    const std::pair<double, const char*> cases[] = {
        {1.2, "1.2"},
        {2, "2"},
        {-0.5, "-0.5"},
        {100, "100"},
        {1e15, "1E+15"},
        {1.5e-7, "1.5E-07"},
        {123456789.25, "123456789.25"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatGeneral(value), text);
}

} // namespace
} // namespace mox::core::extensions
