/*
 * Appends number texts to a caller's string, rounds amounts to multiples and tests e-mail
 * addresses by scanning. ShortForm, RoundShortForm and the PrettyString forms that return text
 * borrow a builder from PooledStringBuilder, run the appending form on it and finish with
 * ToStringAndFree; FormatGeneral uses a local string. Digits come from std::to_chars, so the
 * locale has no influence. The address test splits at the first "@", checks the local part, then
 * takes one of two domain checks, both of which leave the last part to IsTopLevel. The group
 * buffer in PrettyString is kept per thread between calls.
 */
#include "core/extensions/NumberExtensions.h"

#include "core/Rounding.h"
#include "core/Utf16.h"
#include "core/pools/PooledStringBuilder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace mox::core::extensions {
namespace {

using pools::PooledStringBuilder;

void AppendInteger(std::string& builder, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not read.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    builder.append(digits, end);
}

// Letters, combining marks, decimal digits and connector punctuation. Beyond ASCII this is an
// approximation by blocks: everything counts except the spaces, punctuation and symbol blocks
// below, which covers the scripts players type addresses in.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    // The only letters between 0x80 and 0xBF are the two ordinal indicators and the micro sign.
    if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
    // The multiplication and division signs sit in the middle of the accented Latin letters.
    if (c == 0xD7 || c == 0xF7) return false;
    struct Range {
        char32_t First, Last;
    };
    // Both bounds are inclusive. The gaps in the full-width block matter: digits FF10 to FF19,
    // letters FF21 to FF3A and FF41 to FF5A, and the low line FF3F stay word characters.
    static constexpr Range notWord[] = {
        {0x2000, 0x2BFF}, // general punctuation, symbols, arrows, mathematical operators, shapes
        {0x2E00, 0x2E7F}, // supplemental punctuation
        {0x3000, 0x3004}, {0x3007, 0x303F}, // CJK symbols and punctuation, but for the iteration marks
        {0xE000, 0xF8FF},                   // private use
        {0xFE10, 0xFE1F}, {0xFE30, 0xFE4F},   {0xFE50, 0xFE6F}, {0xFF00, 0xFF0F},
        {0xFF1A, 0xFF20}, {0xFF3B, 0xFF3E},   {0xFF40, 0xFF40}, {0xFF5B, 0xFF65},
        {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF}, // specials, emoji and pictographs
    };
    for (const Range& range : notWord)
        if (c >= range.First && c <= range.Last) return false;
    return c != 0xFFFD;
}

template <class Accepts>
bool AllOf(std::string_view text, Accepts accepts) {
    // An empty text gives true, so callers that need at least one character check that themselves.
    // After the first refusal the walk goes on, but accepts is no longer called.
    bool all = true;
    ForEachCodePoint(text, [&](char32_t c, std::size_t, std::size_t) { all = all && accepts(c); });
    return all;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// 2 to 4 letters, or 1 to 3 digits.
bool IsTopLevel(std::string_view text) {
    if (text.size() >= 2 && text.size() <= 4 && std::ranges::all_of(text, IsAsciiLetter)) return true;
    return !text.empty() && text.size() <= 3 && std::ranges::all_of(text, IsAsciiDigit);
}

// "[" then three numbers of 1 to 3 digits, each followed by a dot, then the top level.
bool IsBracketDomain(std::string_view text) {
    text.remove_prefix(1);
    for (int group = 0; group < 3; ++group) {
        std::size_t digits = 0;
        while (digits < text.size() && IsAsciiDigit(text[digits]))
            ++digits;
        // The length test must come before text[digits], since the digits may run to the end of
        // the text.
        if (digits < 1 || digits > 3 || digits >= text.size() || text[digits] != '.') return false;
        text.remove_prefix(digits + 1);
    }
    return IsTopLevel(text);
}

// One or more labels of word characters and hyphens, each followed by a dot, then the top level.
bool IsLabelDomain(std::string_view text) {
    const std::size_t lastDot = text.rfind('.');
    if (lastDot == std::string_view::npos || !IsTopLevel(text.substr(lastDot + 1))) return false;
    // Keeps the last dot, so each label is followed by one and the find below always succeeds.
    // "a.b.cc" leaves "a.b.", which yields "a" and "b"; "a..cc" fails on the empty label.
    std::string_view labels = text.substr(0, lastDot + 1);
    while (!labels.empty()) {
        const std::size_t dot = labels.find('.');
        const std::string_view label = labels.substr(0, dot);
        if (label.empty() || !AllOf(label, [](char32_t c) { return c == U'-' || IsWordCharacter(c); }))
            return false;
        labels.remove_prefix(dot + 1);
    }
    return true;
}

} // namespace

std::string FormatGeneral(double value) {
    std::string text;
    AppendGeneral(text, value);
    return text;
}

void AppendGeneral(std::string& builder, double value) {
    // Fixed form needs at most 24 characters here: a sign, "0.", four zeros and 17 digits.
    // Exponent form is no longer than that, so to_chars cannot fail.
    char buffer[40];
    // Zero is named separately in the fixed-form test below because it lies under the 1e-5 limit
    // and would otherwise be written with an exponent.
    const double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        builder += "NaN";
    } else if (std::isinf(value)) {
        builder += value < 0 ? "-Infinity" : "Infinity";
    } else if (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15)) {
        builder.append(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
    } else {
        // Shortest digits in exponent form, written as 1.5E+20 with at least two exponent digits.
        const std::string_view scientific{
            buffer,
            static_cast<std::size_t>(
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr -
                buffer)};
        // In "1.5e+20" the digits end at the "e", the next character is the sign, which to_chars
        // writes for positive exponents too, and the rest is the exponent.
        const std::size_t e = scientific.find('e');
        builder.append(scientific.substr(0, e));
        builder += 'E';
        builder += scientific[e + 1];
        std::string_view exponent = scientific.substr(e + 2);
        if (exponent.size() < 2) builder += '0';
        builder.append(exponent);
    }
}

bool PrettyString(std::int64_t value, std::string& builder, std::int64_t showAbove) {
    // The groups, least significant first; scratch space kept between calls.
    thread_local std::vector<std::int64_t> longBuffer;
    longBuffer.clear();
    if (value < showAbove) {
        AppendInteger(builder, value);
        return true;
    }
    // 1005020 is stored as 20, 5, 1. A value of 0 or less that gets this far stores nothing, so
    // nothing is appended.
    if (value > 0) {
        while (true) {
            longBuffer.push_back(value % 1000);
            if (value < 1000) break;
            value /= 1000;
        }
    }
    for (std::size_t i = longBuffer.size(); i-- > 0;) {
        const std::int64_t group = longBuffer[i];
        // All groups but the leading one are padded to three digits: 1, 5, 20 become "1", ",005"
        // and ",020". Without the zeros the text would read "1,5,20".
        if (i + 1 != longBuffer.size()) {
            builder += ',';
            if (group < 100) builder += '0';
            if (group < 10) builder += '0';
        }
        AppendInteger(builder, group);
    }
    return true;
}

std::string PrettyString(std::int64_t value, std::int64_t showAbove) {
    auto text = PooledStringBuilder::GetInstance();
    PrettyString(value, text->Builder, showAbove);
    return PooledStringBuilder::ToStringAndFree(std::move(text));
}

std::string PrettyString(std::int32_t value) { return PrettyString(std::int64_t{value}, 1000); }

std::string PrettyString(float value) {
    // The cast goes to 32 bits before widening, so a float's result stays in the 32-bit range; the
    // double form below can use all 64 bits. The braces select the overload that takes showAbove.
    return PrettyString(std::int64_t{SaturatingCast<std::int32_t>(RoundHalfToEven(value))}, 1000);
}

std::string PrettyString(double value) {
    return PrettyString(SaturatingCast<std::int64_t>(RoundHalfToEven(value)), 1000);
}

bool ToShortForm(std::int64_t value, std::string& builder, std::string_view billions,
                 std::string_view millions, std::string_view thousands, bool multiDecimal,
                 std::string_view spaceAfterNumber) {
    // Negative values of any size leave here as plain digits, so the divisions below only see
    // values from 1000 up.
    if (value <= 999) {
        AppendInteger(builder, value);
        return true;
    }
    const auto [unit, suffix] = value >= 1'000'000'000 ? std::pair{std::int64_t{1'000'000'000}, billions}
                                : value >= 1'000'000   ? std::pair{std::int64_t{1'000'000}, millions}
                                                       : std::pair{std::int64_t{1000}, thousands};
    AppendInteger(builder, value / unit);
    // The test is on the whole remainder, not on the digit shown: 1,000,001 gives "1.0" and the
    // suffix, while 1,000,000 gives "1".
    if (const std::int64_t rest = value % unit; rest != 0) {
        builder += '.';
        if (multiDecimal) {
            // For 1,050,000 the remainder 50,000 divided by 10,000 is 5, which needs the leading
            // zero to read "1.05" and not "1.5".
            const std::int64_t hundredths = rest / (unit / 100);
            if (hundredths < 10) builder += '0';
            AppendInteger(builder, hundredths);
        } else {
            AppendInteger(builder, rest / (unit / 10));
        }
    }
    builder += spaceAfterNumber;
    builder += suffix;
    return true;
}

std::string ShortForm(std::int64_t value, std::string_view billions, std::string_view millions,
                      std::string_view thousands, bool multiDecimal, std::string_view spaceAfterNumber) {
    auto text = PooledStringBuilder::GetInstance();
    ToShortForm(value, text->Builder, billions, millions, thousands, multiDecimal, spaceAfterNumber);
    return PooledStringBuilder::ToStringAndFree(std::move(text));
}

bool ToRoundShortForm(std::int64_t value, std::string& builder, std::string_view billions,
                      std::string_view millions, std::string_view thousands, std::int32_t roundDigits,
                      std::string_view spaceAfterNumber) {
    if (value < 1000) {
        AppendInteger(builder, value);
        return true;
    }
    // The unit is chosen before rounding, so 999,999 with one digit stays in thousands and becomes
    // "1000" with the thousands suffix.
    const auto [unit, suffix] = value >= 1'000'000'000 ? std::pair{1e9, billions}
                                : value >= 1'000'000   ? std::pair{1e6, millions}
                                                       : std::pair{1e3, thousands};
    // The quotient runs from 1 to about 9.2 billion, within the range that AppendGeneral writes
    // without an exponent.
    AppendGeneral(builder, RoundHalfToEven(static_cast<double>(value) / unit, roundDigits));
    builder += spaceAfterNumber;
    builder += suffix;
    return true;
}

std::string RoundShortForm(std::int64_t value, std::string_view billions, std::string_view millions,
                           std::string_view thousands, std::int32_t roundDigits,
                           std::string_view spaceAfterNumber) {
    auto text = PooledStringBuilder::GetInstance();
    ToRoundShortForm(value, text->Builder, billions, millions, thousands, roundDigits, spaceAfterNumber);
    return PooledStringBuilder::ToStringAndFree(std::move(text));
}

std::int64_t RoundToNearest(std::int64_t amount, std::int32_t nearestNumber, bool onlyUp) {
    // onlyUp protects just the amounts up to nearestNumber. Above it rounding goes either way: 120
    // to 100 still gives 100.
    if (onlyUp && amount <= nearestNumber) return amount;
    const float quotient = RoundHalfToEven(static_cast<float>(amount) / static_cast<float>(nearestNumber));
    // Multiplying in double avoids rounding the product to float precision as well: 1,350 to 100
    // gives 13.5, then 14, then 1,400.
    return SaturatingCast<std::int64_t>(static_cast<double>(quotient) * static_cast<double>(nearestNumber));
}

std::int32_t RoundToNearest(std::int32_t amount, std::int32_t nearestNumber, bool onlyUp) {
    if (onlyUp && amount <= nearestNumber) return amount;
    const float quotient = RoundHalfToEven(static_cast<float>(amount) / static_cast<float>(nearestNumber));
    // Wraps like 32-bit arithmetic instead of overflowing.
    return static_cast<std::int32_t>(std::int64_t{SaturatingCast<std::int32_t>(quotient)} * nearestNumber);
}

bool IsValidEmail(std::string_view text) {
    // The end of the address may also stand before one final line feed.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // A second "@" ends up in the domain, where no check accepts it.
    const std::size_t at = text.find('@');
    // An empty local part has to be refused here, because AllOf would accept it.
    if (at == 0 || at == std::string_view::npos) return false;
    if (!AllOf(text.substr(0, at), [](char32_t c) { return c == U'.' || c == U'-' || IsWordCharacter(c); }))
        return false;
    std::string_view domain = text.substr(at + 1);
    // The closing bracket is optional, and allowed after either form of domain.
    if (!domain.empty() && domain.back() == ']') domain.remove_suffix(1);
    // The "]" is already gone, so "[]" arrives as "[" and fails for lack of digits. An empty
    // domain goes to IsLabelDomain, which finds no dot and refuses it.
    if (!domain.empty() && domain.front() == '[') return IsBracketDomain(domain);
    return IsLabelDomain(domain);
}

} // namespace mox::core::extensions
