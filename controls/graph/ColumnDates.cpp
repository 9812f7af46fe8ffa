#include "ColumnDates.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace graph {
namespace {

constexpr double kLeastReach = 1e-12; // days
constexpr int kMostWidenings = 80;

// Whole numbers in the order of the doubles they stand for, so that halving
// between two of them ends after at most 64 steps.
int64_t OrderKey(double d) {
    const auto bits = std::bit_cast<int64_t>(d);
    return bits >= 0 ? bits : std::numeric_limits<int64_t>::min() - bits;
}
double FromOrderKey(int64_t key) {
    return std::bit_cast<double>(key >= 0 ? key : std::numeric_limits<int64_t>::min() - key);
}

// The least date d with PixelX(g, d) >= x, or NaN where there is none. The
// guess is the date of the column's first whole second; since PixelX never
// falls as the date grows, halving between a date left of the column and one
// in or right of it finds the exact one.
double ColumnBegin(const CurveGeometry& g, int32_t x) {
    const double seconds = std::ceil((x - g.left) / g.xPerSecond);
    const double guess = g.axisXmin + (seconds - kSecondsEpsilon) / SecondsPerDay;
    const double firstReach = std::max(16 * (std::nextafter(guess, HUGE_VAL) - guess), kLeastReach);
    double below = guess, reach = firstReach;
    for (int n = 0; PixelX(g, below) >= x; ++n, reach *= 2) {
        if (n == kMostWidenings)
            return std::nan("");
        below = guess - reach;
    }
    double atOrAbove = guess;
    reach = firstReach;
    for (int n = 0; PixelX(g, atOrAbove) < x; ++n, reach *= 2) {
        if (n == kMostWidenings)
            return std::nan("");
        atOrAbove = guess + reach;
    }
    int64_t low = OrderKey(below), high = OrderKey(atOrAbove);
    while (static_cast<uint64_t>(high) - static_cast<uint64_t>(low) > 1) {
        const int64_t middle = low + static_cast<int64_t>((static_cast<uint64_t>(high) - static_cast<uint64_t>(low)) / 2);
        (PixelX(g, FromOrderKey(middle)) >= x ? high : low) = middle;
    }
    return FromOrderKey(high);
}

} // namespace

ColumnDates::ColumnDates(const CurveGeometry& g)
    : left_(g.left), axisXmin_(g.axisXmin), xPerSecond_(g.xPerSecond) {
    constexpr int32_t kLowestPixel = -(1 << 30);
    if (!std::isfinite(g.axisXmin) || !std::isfinite(g.xPerSecond) || g.xPerSecond <= 0 ||
        g.left <= kLowestPixel || g.right < g.left)
        return;
    std::vector<double> begins;
    begins.reserve(static_cast<size_t>(int64_t{g.right} - g.left + 2));
    for (int64_t x = g.left; x <= int64_t{g.right} + 1; ++x) {
        const double begin = ColumnBegin(g, static_cast<int32_t>(x));
        if (!std::isfinite(begin))
            return;
        begins.push_back(begin);
    }
    begins_ = std::move(begins);
}

} // namespace graph
