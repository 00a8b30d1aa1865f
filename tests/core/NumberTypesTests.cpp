/*
 * Covers three places where plain binary floating point or UTF-8 bytes would give another answer:
 * rounding of halves, exact decimal arithmetic, and text measured in UTF-16 units. Decimal results
 * are often compared as printed text, because equality ignores the scale: 1.50 equals 1.5 but
 * prints differently.
 */
#include "core/Decimal.h"
#include "core/Rounding.h"
#include "core/Utf16.h"

#include <gtest/gtest.h>

namespace mox::core {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // The halves are exact in both float and double, so the narrowing cast below can't push them
    // to one side.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-2.5, -2},
                                               {-3.5, -4}, {2.4, 2}, {2.6, 3}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
        EXPECT_EQ(RoundHalfToEven(static_cast<float>(value)), static_cast<float>(rounded)) << value;
    }
    EXPECT_EQ(RoundHalfToEven(1.25, 1), 1.2);
    EXPECT_EQ(RoundHalfToEven(1.35, 1), 1.4);
    // Doubles of this size lie 16 apart, so there are no decimals to round and the value must come
    // back untouched.
    EXPECT_EQ(RoundHalfToEven(1e17 + 2, 3), 1e17 + 2);
    EXPECT_THROW(RoundHalfToEven(1.0, 16), std::out_of_range);

    // A plain cast of an out-of-range or NaN value is undefined in C++. This one stops at the
    // type's limits, turns NaN into 0 and otherwise truncates toward zero.
    EXPECT_EQ(SaturatingCast<std::int32_t>(1e20), INT32_MAX);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-1e20f), INT32_MIN);
    EXPECT_EQ(SaturatingCast<std::int64_t>(std::nan("")), 0);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-2.9), -2);
}

TEST(Decimal, ParsesAndPrintsKeepingTheScale) {
    // The 29-digit integer is 2^96 - 1, the largest magnitude; one more is refused below. The last
    // row shows that a surplus decimal is rounded, not cut: ...5678|9 becomes ...5679.
    const std::pair<const char*, const char*> cases[] = {
        {"4.99", "4.99"},
        {"1.50", "1.50"},
        {"-0.05", "-0.05"},
        {" 12 ", "12"},
        {"+7", "7"},
        {".5", "0.5"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"}, // 28 decimals at most
    };
    for (const auto& [text, printed] : cases) {
        const auto value = Decimal::TryParse(text);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(value->ToString(), printed);
    }
    for (const char* bad : {"", "-", "1.2.3", "1e5", "abc", "1,000", "79228162514264337593543950336"})
        EXPECT_EQ(Decimal::TryParse(bad), std::nullopt) << bad;
    EXPECT_THROW(Decimal::Parse("x"), std::invalid_argument);
}

TEST(Decimal, ExactArithmeticAndComparison) {
    const Decimal price = Decimal::Parse("0.1");
    Decimal total;
    for (int i = 0; i < 10; ++i)
        total += price;
    EXPECT_EQ(total, Decimal(1)) << "no binary drift";
    // A sum keeps the scale of its operands, so ten times 0.1 prints as 1.0.
    EXPECT_EQ(total.ToString(), "1.0");
    EXPECT_EQ((Decimal::Parse("4.99") * 3).ToString(), "14.97");
    EXPECT_EQ((Decimal::Parse("1.5") - Decimal::Parse("2.25")).ToString(), "-0.75");
    // The scales of the factors add up: one decimal each gives two in the product.
    EXPECT_EQ((Decimal::Parse("1.5") * Decimal::Parse("-1.5")).ToString(), "-2.25");

    EXPECT_EQ(Decimal::Parse("1.50"), Decimal::Parse("1.5"));
    EXPECT_LT(Decimal::Parse("-2"), Decimal::Parse("-1.99"));
    EXPECT_LT(Decimal::Parse("0.0000000000000000000000000001"),
              Decimal::Parse("0.000000000000000000000000001"));
    // Bringing both to one scale would push the first far beyond the largest value, so the
    // comparison must work without overflowing.
    EXPECT_GT(Decimal::Parse("79228162514264337593543950335"),
              Decimal::Parse("1.0000000000000000000000000001"));
    EXPECT_EQ(Decimal(0), -Decimal(0));

    EXPECT_THROW(Decimal::Parse("79228162514264337593543950335") + Decimal(1), std::overflow_error);
    // Too many decimals in a product: rounded, not an error.
    const Decimal tiny = Decimal::Parse("0.00000000000001");
    // The exact product is 1.5 units of the 28th decimal, a half, which goes to the even 2.
    EXPECT_EQ((tiny * Decimal::Parse("0.000000000000015")).ToString(), "0.0000000000000000000000000002");
}

TEST(Decimal, RoundsHalvesToEvenAndConverts) {
    // Decimal holds 2.345 exactly, so this is a true half and goes to 2.34. Asking for more digits
    // than there are, as with 1.2, pads nothing.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"2.345", 2, "2.34"}, {"2.355", 2, "2.36"}, {"-2.5", 0, "-2"},
        {"3.5", 0, "4"},      {"1.2", 3, "1.2"},    {"0.5", 0, "0"},
    };
    for (const auto& [text, digits, rounded] : cases)
        EXPECT_EQ(Decimal::Parse(text).Round(digits).ToString(), rounded) << text;

    EXPECT_EQ(Decimal::Parse("4.99").ToDouble(), 4.99);
    // Gives the short text 0.1, not the long expansion of the nearest double.
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(4.99).ToString(), "4.99");
    EXPECT_EQ(Decimal::FromDouble(-1234.5).ToString(), "-1234.5");
    EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_THROW(Decimal::FromDouble(1e30), std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(INFINITY), std::overflow_error);
    EXPECT_EQ(Decimal::FromParts(199, 2).ToString(), "1.99");
}

TEST(Utf16, LengthOrderAndTruncation) {
    // The euro sign is three bytes in UTF-8 but one unit here; the emoji needs a surrogate pair
    // and counts two.
    const std::pair<const char*, std::size_t> lengths[] = {
        {"", 0}, {"abc", 3}, {"h\u00e9", 2}, {"\u20ac", 1}, {"\U0001F600", 2}, {"\xff", 1} /* invalid byte */,
    };
    for (const auto& [text, units] : lengths)
        EXPECT_EQ(Utf16Length(text), units) << text;

    // U+FF21 sorts after an emoji in UTF-16 (surrogates are below U+E000), though not in UTF-8.
    EXPECT_EQ(CompareUtf16Ordinal("\uFF21", "\U0001F600"), std::strong_ordering::greater);
    EXPECT_EQ(CompareUtf16Ordinal("\u00e9", "\U0001F600"), std::strong_ordering::less);
    EXPECT_EQ(CompareUtf16Ordinal("ab", "abc"), std::strong_ordering::less);
    EXPECT_EQ(CompareUtf16Ordinal("B", "a"), std::strong_ordering::less);
    EXPECT_EQ(CompareUtf16Ordinal("same", "same"), std::strong_ordering::equal);

    // The emoji takes units 2 and 3, so a limit of 2 falls inside it and it is dropped whole. A
    // limit of 3 fits it.
    EXPECT_EQ(TruncateUtf16("a\U0001F600b", 2), "a");
    EXPECT_EQ(TruncateUtf16("a\U0001F600b", 3), "a\U0001F600");
    EXPECT_EQ(TruncateUtf16("abc", 0), "");
}

} // namespace
} // namespace mox::core
