/*
 * Pins down the edge behaviour of the small text, number, file, regex and enum helpers, mostly
 * through tables of inputs and expected results. The tests share no state, and the file test works
 * in a temporary folder of its own. The enum test needs a member table for its Flags type, which
 * has to be specialised outside the helpers' namespace, so the namespaces are closed and reopened
 * around it.
 */
#include "core/extensions/EnumTools.h"
#include "core/extensions/FileExtensions.h"
#include "core/extensions/ListExtensions.h"
#include "core/extensions/RandomExtensions.h"
#include "core/extensions/RegexExtensions.h"
#include "core/extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <unistd.h>

namespace mox::core::extensions {
namespace {

TEST(StringExtensions, NullEmptyAndBlankTexts) {
    EXPECT_TRUE(IsNullOrEmpty(OptionalText{}));
    EXPECT_TRUE(IsNullOrEmpty(OptionalText{""}));
    EXPECT_FALSE(IsNullOrEmpty(OptionalText{" "}));
    EXPECT_TRUE(IsNullOrEmpty(std::string_view{}));
    // Beside the list forms, a literal or a std::string is still a text, not an array of characters.
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_TRUE(IsNullOrEmpty(std::string{}));
    EXPECT_TRUE(IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(IsNullOrEmpty("x"));
    EXPECT_TRUE(IsNullOrWhiteSpace(OptionalText{}));
    // Blank covers Unicode spaces too: the no-break space and the ideographic space count along
    // with tab and newline.
    EXPECT_TRUE(IsNullOrWhiteSpace(" \t\n\u00A0\u3000"));
    EXPECT_FALSE(IsNullOrWhiteSpace(" x "));

    EXPECT_EQ(TrimOrNullify("  a b  "), "a b");
    // A text that trims to nothing becomes nullopt, not an empty string, so callers have one "no
    // text" value to test for.
    EXPECT_EQ(TrimOrNullify("   "), std::nullopt);
    EXPECT_EQ(TrimOrNullify("\u2003name\u00A0"), "name");
    EXPECT_EQ(TrimOrNullify(OptionalText{}), std::nullopt);
}

// The limit counts UTF-16 units although the texts are UTF-8 bytes. In "ab\U0001F600c" with a
// limit of 3, a and b use two units and the emoji needs two more, which makes 4, so the cut falls
// back to "ab". With a limit of 4 the emoji fits and the c is dropped.
TEST(StringExtensions, TruncationCountsUtf16UnitsAndKeepsCharactersWhole) {
    struct Case {
        const char* Text;
        int Max;
        const char* Result;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abcdef", 10, "abcdef"},
        {"", 2, ""},
        {"h\u00e9llo", 2, "h\u00e9"}, // é is one unit, two bytes
        {"ab\U0001F600c", 3, "ab"},   // the emoji takes units 3 and 4: it is not split
        {"ab\U0001F600c", 4, "ab\U0001F600"},
        {"\U0001F600", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateLongString(c.Text, c.Max), c.Result) << c.Text << " " << c.Max;
    // An absent text stays absent, whereas an empty one stays empty; a negative limit is refused
    // by an exception.
    EXPECT_EQ(TruncateLongString(OptionalText{}, 3), std::nullopt);
    EXPECT_THROW(TruncateLongString("abc", -1), std::invalid_argument);
}

TEST(RandomExtensions, CallbacksAndSmallConversions) {
    std::function<void()> none;
    // Calling an empty std::function directly would throw std::bad_function_call; TryInvoke
    // reports false instead.
    EXPECT_FALSE(TryInvoke(none));
    int calls = 0;
    std::function<void(float)> add = [&](float x) { calls += static_cast<int>(x); };
    EXPECT_TRUE(TryInvoke(add, 2.0f));
    EXPECT_EQ(calls, 2);

    // Division drops the fraction toward zero: 2879 minutes are one short of two days and give 1,
    // and -61 minutes give -1 hour where flooring would give -2.
    EXPECT_EQ(MinutesToDays(2879), 1);
    EXPECT_EQ(MinutesToDays(std::int64_t{-2880}), -2);
    EXPECT_EQ(MinutesToHours(-61), -1);

    EXPECT_EQ(ClampTo(7, 5), 5);
    EXPECT_EQ(ClampTo(-3, 5), 0);
    // The range runs from 0 to the given maximum, and the maximum wins when it is below zero: -3
    // is first raised to 0, then lowered to -5.
    EXPECT_EQ(ClampTo(-3, -5), -5);
    EXPECT_EQ(ClampTo(3, 5), 3);

    // The result is what follows the last dot: the whole text when there is no dot, and an empty
    // text when the dot comes last.
    EXPECT_EQ(TrySmallProductId("a.b.pack1"), "pack1");
    EXPECT_EQ(TrySmallProductId("gems"), "gems");
    EXPECT_EQ(TrySmallProductId("a.b."), "");

    EXPECT_FLOAT_EQ(EaseOutSine(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseOutSine(0.0f), 0.0f);
    // One minus the fifth power of the remaining distance: 0.5 to the fifth is 0.03125.
    EXPECT_FLOAT_EQ(EaseOutQuint(0.5f), 1.0f - 0.03125f);
}

// Three numbers combine as first * 10000 + second * 1000 + third, so 2.10.5 gives 20000 + 10000 +
// 5 = 30005. Empty pieces and pieces too large for an integer are passed over, which is why
// "1..2.3" and "1.99999999999.2.3" both give 12003. Exactly three usable numbers must remain, or
// the result is nullopt.
TEST(RandomExtensions, VersionNumbers) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"1.2.3", 12003},      {"build 2.10.5-beta", 30005}, {"1..2.3", 12003},
        {"1.2", std::nullopt}, {"1.2.3.4", std::nullopt},    {"", std::nullopt},
        {"v.", std::nullopt},  {"1.99999999999.2.3", 12003}, {"0.0.0", 0},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(TryParseVersionNumber(text), version) << text;

    const std::string huge = std::string(1 << 20, '9') + ".1.2.3" + std::string(1 << 20, 'x');
    EXPECT_EQ(TryParseVersionNumber(huge), 12003) << "a megabyte neither overflows nor hangs";
}

// The second value is the number of significant digits to keep, and ties go to the even digit:
// 125'000 at two digits is 12.5, which becomes 12, while 135'000 is 13.5 and becomes 14. A number
// with fewer digits than asked for is unchanged. The INT64_MAX row checks that rounding near the
// top of the range does not overflow.
TEST(RandomExtensions, RoundLargeNumber) {
    const std::tuple<std::int64_t, int, std::int64_t> cases[] = {
        {123'456, 2, 120'000},
        {125'000, 2, 120'000},
        {135'000, 2, 140'000},
        {999, 5, 999},
        {0, 3, 0},
        {5, 0, 0},
        {15, 1, 20},
        {INT64_MAX, 3, 9'220'000'000'000'000'000},
    };
    for (const auto& [value, digits, result] : cases)
        EXPECT_EQ(RoundLargeNumber(value, digits), result) << value;
    EXPECT_THROW(RoundLargeNumber(-1, 2), std::out_of_range);
}

TEST(FileExtensions, ReplacingIsAtomicAndAFailureLeavesTheDestination) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("varnox-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [](const std::filesystem::path& path, const char* text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the replacement starts.
        std::ofstream(path) << text;
    };
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto save = folder / "save.bytes";
    const auto fresh = folder / "save.bytes.new";
    write(save, "old");
    write(fresh, "new");
    TryReplace(fresh, save);
    EXPECT_EQ(read(save), "new");
    EXPECT_FALSE(std::filesystem::exists(fresh));

    EXPECT_THROW(TryReplace(folder / "missing", save), std::filesystem::filesystem_error);
    EXPECT_EQ(read(save), "new") << "a missing source leaves the destination alone";

    write(fresh, "first save");
    const auto absent = folder / "first.bytes";
    // A destination that does not exist yet is no error: the first save simply takes its place.
    TryReplace(fresh, absent);
    EXPECT_EQ(read(absent), "first save");
    std::filesystem::remove_all(folder);
}

TEST(RegexExtensions, TryMatch) {
    const std::regex digits{"[0-9]+"};
    // Kept in a named variable because a match refers into the searched text, which must outlive
    // it. The digits sit at the end, so this also shows that the pattern is searched for and need
    // not cover the whole text.
    const std::string text = "level 42";
    const auto match = TryMatch(digits, text);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->str(), "42");
    const std::string none = "none";
    EXPECT_FALSE(TryMatch(digits, none).has_value());
}

enum class Flags : std::int32_t {
    None = 0,
    A = 1,
    B = 2,
    C = 4
};

} // namespace
} // namespace mox::core::extensions

// A specialisation must stand in a namespace that encloses the template's own, which
// mox::core::extensions does not, and must come before the first use that would instantiate the
// table.
template <>
inline constexpr auto mox::core::EnumMembers<mox::core::extensions::Flags> =
    std::array{mox::core::EnumMember{mox::core::extensions::Flags::None, "None"},
               mox::core::EnumMember{mox::core::extensions::Flags::A, "A"},
               mox::core::EnumMember{mox::core::extensions::Flags::B, "B"},
               mox::core::EnumMember{mox::core::extensions::Flags::C, "C"}};

namespace mox::core::extensions {
namespace {

TEST(EnumTools, FlagsAndGuardedConversion) {
    std::vector<Flags> set;
    // 1 | 4 is 5, which is no declared member but contains A and C. None is listed too, since its
    // zero bits are contained in any value; B is not, as 5 & 2 is 0.
    EXPECT_TRUE(GetValues(static_cast<Flags>(1 | 4), set));
    EXPECT_EQ(set, (std::vector<Flags>{Flags::None, Flags::A, Flags::C}));

    // Starts as C so that the failed conversion can be seen to overwrite it with None. The number
    // 3 is refused although it equals A | B: the conversion accepts declared members, not
    // combinations.
    Flags result = Flags::C;
    EXPECT_FALSE(TryIntoToEnum(3, result));
    EXPECT_EQ(result, Flags::None);
    EXPECT_TRUE(TryIntoToEnum(2, result));
    EXPECT_EQ(result, Flags::B);
    EXPECT_EQ(TryIntoToEnum<Flags>(4), Flags::C);
    // The form that returns its result cannot report failure, so an undeclared 8 looks the same as
    // a real None.
    EXPECT_EQ(TryIntoToEnum<Flags>(8), Flags::None);
}

} // namespace
} // namespace mox::core::extensions
