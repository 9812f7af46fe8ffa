/*
 * Rounds to n decimals by looking at just the next digit, halves away from zero.
 */
#include "RoundDecimals.h"

#include <cmath>

namespace graph {

double RoundDecimals(double x, int32_t n) {
    constexpr double kMillion = 1000000.0;
    const double m = std::trunc(x / kMillion) * kMillion;
    const double r = x - m;
    const double i = std::trunc(r);
    const double f = r - i;
    const double scale = std::pow(10.0, n);
    // For 2.75 and n = 1 the digit is 5, so 7 becomes 8 and the result is 2.8; -2.75 gives -2.8.
    const double digit = std::fmod(std::trunc(std::fabs(f) * scale * 10.0), 10.0);
    double carry = digit >= 5 ? 1.0 : 0.0;
    if (r < 0)
        carry = -carry;
    return m + i + (std::trunc(f * scale) + carry) / scale;
}

double RoundWholeByFirstDecimal(double x) {
    return RoundDecimals(x, 0);
}

} // namespace graph
