/*
 * Parses three-part version numbers, cuts product ids, rounds integers to significant digits and
 * computes easing curves. The functions are independent and keep no state; the parser reports
 * failure by an empty optional, the rounding by exceptions.
 */
#include "core/extensions/RandomExtensions.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace mox::core::extensions {

std::optional<std::int32_t> TryParseVersionNumber(std::string_view versionString) {
    std::int64_t numbers[3] = {};
    int count = 0;
    std::int64_t part = 0;
    bool partHasDigits = false;
    bool partTooLarge = false;
    const auto endPart = [&] {
        if (partHasDigits && !partTooLarge) {
            if (count < 3) numbers[count] = part;
            ++count;
        }
        part = 0, partHasDigits = false, partTooLarge = false;
    };
    for (char c : versionString) {
        if (c == '.') {
            endPart();
        } else if (c >= '0' && c <= '9') {
            partHasDigits = true;
            part = part * 10 + (c - '0');
            if (part > INT32_MAX) partTooLarge = true, part = INT32_MAX; // keeps part small; it is dropped
        }
        // Any other character is not part of the version.
    }
    if (versionString.empty()) return std::nullopt;
    endPart();
    if (count != 3) return std::nullopt;
    const std::int64_t version = numbers[0] * 10000 + numbers[1] * 1000 + numbers[2];
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(version));
}

std::string TrySmallProductId(std::string_view productId) {
    const std::size_t dot = productId.rfind('.');
    return std::string(dot == std::string_view::npos ? productId : productId.substr(dot + 1));
}

std::int64_t RoundLargeNumber(std::int64_t value, std::int32_t numSignificantNumbers) {
    if (value < 0) throw std::out_of_range("RoundLargeNumber: negative value");
    if (value == 0) return 0;
    std::int32_t digits = 0;
    for (std::int64_t rest = value; rest != 0; rest /= 10)
        ++digits;
    // Asking for at least as many digits as the value has gives exponent 0 and unit 1, which
    // leaves the value unchanged.
    const std::int32_t exponent = std::max(digits - numSignificantNumbers, 0);
    if (exponent > 19) return 0; // the unit is far above the value, which rounds to 0
    // With 19 digits and none kept, the unit is 10^19, beyond the signed 64-bit range, hence the
    // 128-bit arithmetic.
    unsigned __int128 unit = 1;
    for (std::int32_t i = 0; i < exponent; ++i)
        unit *= 10;
    const auto magnitude = static_cast<unsigned __int128>(value);
    unsigned __int128 quotient = magnitude / unit;
    const unsigned __int128 remainder = magnitude % unit;
    // For 125000 and 2 digits, the remainder 5000 is exactly half of 10000 and the quotient 12 is
    // even, so it stays; 135000 goes from 13 to 14.
    if (remainder * 2 > unit || (remainder * 2 == unit && (quotient & 1) != 0)) ++quotient;
    const unsigned __int128 result = quotient * unit;
    if (result > static_cast<unsigned __int128>(INT64_MAX))
        throw std::overflow_error("RoundLargeNumber: out of range");
    return static_cast<std::int64_t>(result);
}

float EaseOutSine(float x) { return std::sin(x * std::numbers::pi_v<float> / 2); }

// The odd power keeps the minus sign of x - 1, so the curve climbs from 0 at x = 0 to 1 at x = 1.
float EaseOutQuint(float x) { return 1 + std::pow(x - 1, 5.0f); }

} // namespace mox::core::extensions
