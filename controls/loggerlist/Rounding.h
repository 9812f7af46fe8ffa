#pragma once

#include <cmath>
#include <cstdint>

namespace kertix {

// Conversion to a whole number as the forms runtime does it: the nearest, halves to even.
inline int32_t RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        return static_cast<int32_t>(lower + 1.0);
    return static_cast<int32_t>(lower);
}

// Assigning to a 16-bit integer: nearest, halves to even.
inline float AsInteger16(double value) {
    return static_cast<float>(static_cast<int16_t>(RoundHalfEven(value)));
}

} // namespace kertix
