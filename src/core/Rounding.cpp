/*
 * Scales by a power of ten, rounds with the header's overload and scales back: 0.125 to 2 digits
 * goes through 12.5 and 12 to 0.12.
 */
#include "core/Rounding.h"

#include <stdexcept>

namespace mox::core {

double RoundHalfToEven(double value, int digits) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits < 0 || digits > 15) throw std::out_of_range("RoundHalfToEven: digits outside 0-15");
    // Negated so that NaN returns here too.
    if (!(std::fabs(value) < 1e16)) return value;
    const double power = powers[digits];
    return RoundHalfToEven(value * power) / power;
}

} // namespace mox::core
