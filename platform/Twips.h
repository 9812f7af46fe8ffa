#pragma once

#include <cstdint>

// Window geometry is kept in twips, as the original's forms measured it: 15
// twips to the pixel at 96 dpi. This is the one place that knows the factor.
namespace platform {

constexpr int32_t TwipsPerPixel = 15;

constexpr int32_t TwipsFromPixels(int32_t pixels) {
    return pixels * TwipsPerPixel;
}

// To the nearest pixel; a pixel is an odd number of twips, so there are no ties.
constexpr int32_t PixelsFromTwips(int32_t twips) {
    const int64_t doubled = 2 * static_cast<int64_t>(twips) + TwipsPerPixel;
    const int64_t divisor = 2 * TwipsPerPixel;
    const int64_t quotient = doubled / divisor;
    return static_cast<int32_t>(doubled % divisor < 0 ? quotient - 1 : quotient);
}

} // namespace platform
