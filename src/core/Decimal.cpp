/*
 * Implements an exact decimal number stored as a signed integer mantissa and a scale, the count of
 * its decimals, so 1.50 is 150 with scale 2. Operations split values into sign, magnitude and
 * scale, compute on 128-bit integers, and mostly join the result again, which rounds it to at most
 * 28 decimals and a magnitude below 2^96. A whole part that does not fit throws
 * std::overflow_error, or gives an empty result when parsing text. Trailing zeros may be kept, so
 * equal values can have different mantissas and scales, and comparison has to allow for that.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace mox::core {

using U128 = unsigned __int128;

namespace {

constexpr U128 Limit = U128{1} << 96; // magnitudes stay below this

// Exact up to exponent 38; 10^39 no longer fits 128 bits and would wrap silently, so callers must
// keep below that.
constexpr U128 Pow10(std::int32_t exponent) {
    U128 value = 1;
    for (std::int32_t i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Working form of a number. Until Fit has run, the magnitude may exceed the limit and the scale
// may exceed 28.
struct Parts {
    bool Negative = false;
    U128 Magnitude = 0;
    std::int32_t Scale = 0;
};

// Drops as few decimals as make the number fit (magnitude below 2^96, scale at most 28), rounding
// half to even once over all the dropped digits.
Parts Fit(Parts parts) {
    std::int32_t drop = std::max(parts.Scale - Decimal::MaxScale, 0);
    // Each pass divides the original magnitude again rather than the last quotient. Dropping two
    // digits of 349 at once gives 3, while one at a time would give 35 and then 4.
    while (true) {
        // Only decimals can be dropped; if the whole part alone is too large, there is nothing
        // left to give up.
        if (drop > parts.Scale) throw std::overflow_error("Decimal: value out of range");
        // A 128-bit magnitude is below 3.5 * 10^38, so dropping 39 or more digits rounds to zero,
        // and Pow10 could not hold the divisor.
        if (drop > 38) return {parts.Negative, 0, parts.Scale - drop};
        const U128 divisor = Pow10(drop);
        U128 quotient = parts.Magnitude / divisor;
        if (drop > 0) {
            const U128 remainder = parts.Magnitude % divisor;
            const U128 half = divisor / 2;
            // A tie goes to the even neighbour: 25 losing one digit becomes 2, and 35 becomes 4.
            if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
        }
        // Tested after rounding, since rounding up can itself reach the limit. A result of zero
        // loses its minus sign.
        if (quotient < Limit) return {parts.Negative && quotient != 0, quotient, parts.Scale - drop};
        ++drop;
    }
}

// Multiplies by a power of ten to align scales. Keeping results below 2^126 lets Sum add two of
// them in a signed 128-bit integer without overflow.
U128 Scaled(U128 magnitude, std::int32_t exponent) {
    U128 result = 0;
    if (__builtin_mul_overflow(magnitude, Pow10(exponent), &result) || result >= (U128{1} << 126))
        throw std::overflow_error("Decimal: value out of range");
    return result;
}

} // namespace

struct DecimalAccess {
    static Parts Split(const Decimal& value) {
        const bool negative = value._mantissa < 0;
        // Negating in unsigned arithmetic is defined for every mantissa, the most negative
        // included.
        const U128 magnitude =
            negative ? U128(0) - static_cast<U128>(value._mantissa) : static_cast<U128>(value._mantissa);
        return {negative, magnitude, value._scale};
    }

    // Fit leaves the magnitude below 2^96, so the signed cast and the negation cannot overflow.
    static Decimal Join(Parts parts) {
        parts = Fit(parts);
        Decimal result;
        const auto magnitude = static_cast<__int128>(parts.Magnitude);
        result._mantissa = parts.Negative ? -magnitude : magnitude;
        result._scale = parts.Scale;
        return result;
    }

    // Brings both operands to the larger scale and adds them as signed integers: 1.5 + 0.25
    // becomes 150 + 25 = 175 with scale 2. Subtraction only flips the right sign first.
    static Decimal Sum(const Decimal& a, const Decimal& b, bool subtract) {
        Parts left = Split(a);
        Parts right = Split(b);
        if (subtract) right.Negative = !right.Negative;
        const std::int32_t scale = std::max(left.Scale, right.Scale);
        const auto l = static_cast<__int128>(Scaled(left.Magnitude, scale - left.Scale));
        const auto r = static_cast<__int128>(Scaled(right.Magnitude, scale - right.Scale));
        const __int128 sum = (left.Negative ? -l : l) + (right.Negative ? -r : r);
        const bool negative = sum < 0;
        return Join({negative, static_cast<U128>(negative ? -sum : sum), scale});
    }
};

// No fitting is needed, because a 64-bit mantissa is well below 2^96. Trailing zeros stay: (150,
// 2) is 1.50.
Decimal Decimal::FromParts(std::int64_t mantissa, std::int32_t scale) {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal: scale outside 0-28");
    Decimal result{mantissa};
    result._scale = scale;
    return result;
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw std::overflow_error("Decimal: not a finite number");
    // Zero must leave here, because the loop below that strips trailing zeros would never end on
    // it.
    if (value == 0) return Decimal{};
    // 15 significant digits: d.dddddddddddddde±x.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const std::string_view text{buffer};
    const std::size_t exponentAt = text.find('e');
    Parts parts{value < 0, 0, 0};
    for (char c : text.substr(0, exponentAt))
        if (c >= '0' && c <= '9') parts.Magnitude = parts.Magnitude * 10 + static_cast<unsigned>(c - '0');
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus is left in
    // place.
    std::from_chars(text.data() + exponentAt + (text[exponentAt + 1] == '+' ? 2 : 1),
                    text.data() + text.size(), exponent);
    // The text has 14 digits after its point, all now in the magnitude. For 0.1 that is 10^14 with
    // power -15; stripping the zeros leaves 1 with power -1, hence scale 1.
    std::int32_t power = exponent - 14;
    while (parts.Magnitude % 10 == 0)
        parts.Magnitude /= 10, ++power;
    if (power >= 0) {
        // The magnitude is at least 1, and 10^29 is already above 2^96.
        if (power > 28) throw std::overflow_error("Decimal: value out of range");
        U128 magnitude = 0;
        if (__builtin_mul_overflow(parts.Magnitude, Pow10(power), &magnitude) || magnitude >= Limit)
            throw std::overflow_error("Decimal: value out of range");
        parts.Magnitude = magnitude;
    } else {
        parts.Scale = -power; // beyond 28 decimals, Join rounds the excess away
    }
    return DecimalAccess::Join(parts);
}

// Accepts surrounding white space, one sign, digits and at most one point, so "5." and ".5" are
// numbers but "1e3" and "1,000" are not.
std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    Parts parts;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parts.Negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool anyDigit = false;
    bool afterPoint = false;
    std::int32_t significant = 0;
    // Digits past the 38 that a 128-bit number holds exactly only decide the rounding.
    int firstDropped = -1;
    bool droppedNonZero = false;
    for (char c : text) {
        // A second point falls through to the digit test and is rejected there.
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Leading zeros do not use up the 38 digits, but those after the point still count as
        // decimals: "0.05" gives magnitude 5 with scale 2.
        if (significant == 0 && digit == 0) {
            if (afterPoint) ++parts.Scale;
            continue;
        }
        if (significant < 38) {
            parts.Magnitude = parts.Magnitude * 10 + digit;
            ++significant;
            if (afterPoint) ++parts.Scale;
        } else if (!afterPoint) {
            return std::nullopt; // a whole part of more than 38 digits never fits
        } else if (firstDropped < 0) {
            firstDropped = static_cast<int>(digit);
        } else {
            droppedNonZero = droppedNonZero || digit != 0;
        }
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (!anyDigit) return std::nullopt;
    // A first dropped digit of 5 with only zeros after it is a tie and goes to the even neighbour.
    if (firstDropped > 5 || (firstDropped == 5 && (droppedNonZero || (parts.Magnitude & 1) != 0)))
        ++parts.Magnitude;
    try {
        return DecimalAccess::Join(parts);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// Text that is a number but out of range also ends in std::invalid_argument, since TryParse
// reports both cases alike.
Decimal Decimal::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    throw std::invalid_argument("Decimal: not a number: " + std::string(text));
}

std::string Decimal::ToString() const {
    const Parts parts = DecimalAccess::Split(*this);
    std::string digits;
    for (U128 rest = parts.Magnitude; rest != 0; rest /= 10)
        digits.push_back(static_cast<char>('0' + rest % 10));
    // Digits are still lowest first, so these become leading zeros and leave one digit before the
    // point: 5 with scale 3 becomes 0.005. Zero, which yields no digits above, gets its "0" here.
    while (digits.size() < static_cast<std::size_t>(parts.Scale) + 1)
        digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (parts.Scale > 0) digits.insert(digits.end() - parts.Scale, '.');
    if (parts.Negative) digits.insert(digits.begin(), '-');
    return digits;
}

double Decimal::ToDouble() const {
    // Reading the text back rounds once, to the nearest double; converting the mantissa and
    // dividing by a power of ten could round more than once.
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Decimal Decimal::Round(std::int32_t decimals) const {
    if (decimals < 0 || decimals > MaxScale) throw std::out_of_range("Decimal: decimals outside 0-28");
    // Never adds zeros: 1.5 rounded to 3 decimals stays 1.5.
    if (decimals >= _scale) return *this;
    Parts parts = DecimalAccess::Split(*this);
    const U128 divisor = Pow10(_scale - decimals);
    U128 quotient = parts.Magnitude / divisor;
    const U128 remainder = parts.Magnitude % divisor;
    // Same tie rule as in Fit: 2.345 to two decimals gives 2.34, and 2.355 gives 2.36.
    if (remainder > divisor / 2 || (remainder == divisor / 2 && (quotient & 1) != 0)) ++quotient;
    return DecimalAccess::Join({parts.Negative, quotient, decimals});
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalAccess::Sum(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalAccess::Sum(a, b, true); }

// Magnitudes multiply and scales add: 1.5 * 0.25 is 15 * 25 = 375 with scale 3. The scale can
// reach 56 before Join rounds it back to 28.
Decimal operator*(const Decimal& a, const Decimal& b) {
    const Parts left = DecimalAccess::Split(a);
    const Parts right = DecimalAccess::Split(b);
    U128 product = 0;
    if (__builtin_mul_overflow(left.Magnitude, right.Magnitude, &product))
        throw std::overflow_error("Decimal: product out of range");
    return DecimalAccess::Join({left.Negative != right.Negative, product, left.Scale + right.Scale});
}

Decimal Decimal::operator-() const {
    Decimal result = *this;
    result._mantissa = -_mantissa;
    return result;
}

// Orders by value, not by representation, so 1.5 and 1.50 compare equal.
int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const Parts left = DecimalAccess::Split(a);
    const Parts right = DecimalAccess::Split(b);
    const bool leftZero = left.Magnitude == 0;
    const bool rightZero = right.Magnitude == 0;
    // Zeros are equal whatever their scales.
    if (leftZero && rightZero) return 0;
    const int leftSign = leftZero ? 0 : left.Negative ? -1 : 1;
    const int rightSign = rightZero ? 0 : right.Negative ? -1 : 1;
    if (leftSign != rightSign) return leftSign < rightSign ? -1 : 1;
    // Same sign: compare magnitudes without scaling up (which could overflow): divide the one with
    // more decimals down to the other's scale and look at the remainder.
    int magnitudeOrder = 0;
    if (left.Scale == right.Scale) {
        magnitudeOrder = left.Magnitude < right.Magnitude ? -1 : left.Magnitude > right.Magnitude ? 1 : 0;
    } else {
        const bool leftFiner = left.Scale > right.Scale;
        const Parts& fine = leftFiner ? left : right;
        const Parts& coarse = leftFiner ? right : left;
        const U128 divisor = Pow10(fine.Scale - coarse.Scale);
        const U128 quotient = fine.Magnitude / divisor;
        // For 1.25 against 1.2, 125 / 10 gives 12, equal to the coarse magnitude, and the
        // remainder 5 makes the finer number larger.
        const bool remainder = fine.Magnitude % divisor != 0;
        // order of fine against coarse
        int fineOrder = quotient < coarse.Magnitude   ? -1
                        : quotient > coarse.Magnitude ? 1
                        : remainder                   ? 1
                                                      : 0;
        magnitudeOrder = leftFiner ? fineOrder : -fineOrder;
    }
    // Between two negative numbers the larger magnitude is the smaller value.
    return leftSign > 0 ? magnitudeOrder : -magnitudeOrder;
}

void PrintTo(const Decimal& value, std::ostream* out) { *out << value.ToString(); }

} // namespace mox::core
