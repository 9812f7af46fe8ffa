/*
 * Turns progress into a percentage that fits one byte.
 */
#include "Progress.h"

#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace comm {

uint8_t PercentOf(double Current, double Total) {
    constexpr double kFull = 100.0;
    const double share = Current / (Total / kFull);
    // 0 of 0 gives NaN, which clamp would let through.
    if (std::isnan(share))
        return 0;
    return static_cast<uint8_t>(RoundHalfToEven(std::clamp(share, 0.0, kFull)));
}

} // namespace comm
