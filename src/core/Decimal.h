#pragma once
/// An exact base-10 number for store prices and other amounts that must not pick up binary
/// rounding: a signed 96-bit whole number scaled by a power of ten from 0 to 28. It keeps its
/// scale, so "1.50" reads back as "1.50", yet 1.50 == 1.5.
///
/// Results that need more than 96 bits or 28 decimals lose decimals, rounded half to even; a result
/// whose whole part does not fit throws std::overflow_error.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace mox::core {

class Decimal {
public:
    static constexpr std::int32_t MaxScale = 28;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t value) : _mantissa(value) {} // NOLINT: whole numbers convert freely
    /// mantissa × 10^-scale; throws std::out_of_range for a scale outside 0..28.
    static Decimal FromParts(std::int64_t mantissa, std::int32_t scale);
    /// The double's value to 15 significant digits, without trailing zeros (0.1 gives 0.1);
    /// throws std::overflow_error for NaN, infinities and values beyond the range.
    static Decimal FromDouble(double value);

    /// "[-]digits[.digits]", with white space allowed around it; no exponent, no group separators.
    static std::optional<Decimal> TryParse(std::string_view text);
    /// As TryParse; throws std::invalid_argument for a text that is not a number.
    static Decimal Parse(std::string_view text);

    [[nodiscard]] std::int32_t Scale() const { return _scale; }
    [[nodiscard]] bool IsZero() const { return _mantissa == 0; }
    [[nodiscard]] bool IsNegative() const { return _mantissa < 0; }

    /// The digits with the scale's decimals, "-" when negative: "1.50", "-0.05", "12".
    [[nodiscard]] std::string ToString() const;
    /// The nearest double.
    [[nodiscard]] double ToDouble() const;
    /// Rounded to that many decimals (0..28), halves to even: 2.345 to 2 decimals gives 2.34.
    /// A value with fewer decimals is returned as it is.
    [[nodiscard]] Decimal Round(std::int32_t decimals = 0) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    /// By value: the scale takes no part.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

    friend void PrintTo(const Decimal& value, std::ostream* out);

private:
    static int Compare(const Decimal& a, const Decimal& b);
    friend struct DecimalAccess;

    __int128 _mantissa = 0; // |_mantissa| < 2^96
    std::int32_t _scale = 0;
};

} // namespace mox::core
