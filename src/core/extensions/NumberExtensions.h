#pragma once
/// The number texts of the screens: grouped amounts ("1,234,567"), short forms with unit
/// suffixes ("1.5K", "3.4M"), rounding to a multiple, and the e-mail address test.
///
/// Integers are written as plain digits with a leading "-"; fractional numbers in the shortest
/// form that reads back as the same double, with "." as the decimal separator.
#include <cstdint>
#include <string>
#include <string_view>

namespace mox::core::extensions {

/// Groups of three digits separated by "," from showAbove on; below it the plain digits
/// (-5000 gives "-5000"). A value neither below showAbove nor above 0 gives "".
std::string PrettyString(std::int64_t value, std::int64_t showAbove);
/// showAbove 1000.
std::string PrettyString(std::int32_t value);
/// Rounded to a whole number first, halves to even.
std::string PrettyString(float value);
std::string PrettyString(double value);
/// Appends the same text to the builder; always true.
bool PrettyString(std::int64_t value, std::string& builder, std::int64_t showAbove);

/// Up to 999 the plain digits; then the value in units of 1,000,000,000, 1,000,000 or 1000 with
/// the matching suffix, and one decimal (two with multiDecimal) cut, never rounded: 1,999,999
/// gives "1.9M"; whole units have no decimals ("1K"). spaceAfterNumber goes between the number
/// and the suffix.
std::string ShortForm(std::int64_t value, std::string_view billions, std::string_view millions,
                      std::string_view thousands, bool multiDecimal, std::string_view spaceAfterNumber);
bool ToShortForm(std::int64_t value, std::string& builder, std::string_view billions,
                 std::string_view millions, std::string_view thousands, bool multiDecimal,
                 std::string_view spaceAfterNumber);

/// Like ShortForm, but the number in units is rounded to roundDigits decimals (0..15), halves to
/// even, and written without trailing zeros: 1,250,000 gives "1.2M", 3,500 with 0 digits "4K".
std::string RoundShortForm(std::int64_t value, std::string_view billions, std::string_view millions,
                           std::string_view thousands, std::int32_t roundDigits,
                           std::string_view spaceAfterNumber);
bool ToRoundShortForm(std::int64_t value, std::string& builder, std::string_view billions,
                      std::string_view millions, std::string_view thousands, std::int32_t roundDigits,
                      std::string_view spaceAfterNumber);

/// The nearest multiple of nearestNumber, halves to even (1,250 to 100 gives 1,200). With onlyUp,
/// an amount not above nearestNumber stays as it is. The quotient is taken in 32-bit floating
/// point, so amounts beyond 2^24 lose precision.
std::int64_t RoundToNearest(std::int64_t amount, std::int32_t nearestNumber, bool onlyUp = false);
std::int32_t RoundToNearest(std::int32_t amount, std::int32_t nearestNumber, bool onlyUp = false);

/// A local part of word characters, dots and hyphens; "@"; either labels of word characters and
/// hyphens each followed by a dot, or "[" and three numbers of 1 to 3 digits each followed by a
/// dot; then 2 to 4 letters or 1 to 3 digits, and an optional "]". Linear in the text's length.
bool IsValidEmail(std::string_view text);

/// The shortest text that reads back as the same double: "1.2", "2", "-0.5"; from 1e15 on, and
/// below 1e-5, in exponent form ("1E+15", "1E-05").
std::string FormatGeneral(double value);
void AppendGeneral(std::string& builder, double value);

} // namespace mox::core::extensions
