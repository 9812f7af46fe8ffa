#pragma once

#include <QString>

#include <cstdint>

// The label steps of the value axes and the time axis, and the value labels' format.
namespace graph {

// Picks the label step for a raw step and rounds lower and upper outward to whole steps.
void ChooseAxisStep(double& step, int32_t decimals, double& lower, double& upper);

// The time label step in seconds for s seconds per label.
double TimeStepSeconds(double secondsPerLabel);

// Rounds to the nearest whole number, halves away from zero. The control is a
// deliverable of its own and takes no helper of the program's core.
double RoundHalfAway(double value);

// Truncates toward zero into the range that pixel coordinates can take, so a
// far zoom or a bad value never overflows an integer (NaN goes to the low end).
// Inline: the drawing calls it twice for every point.
inline int32_t ToPixel(double value) {
    constexpr double kLimit = 1 << 30;
    if (value >= -kLimit && value <= kLimit)
        return static_cast<int32_t>(value);
    return static_cast<int32_t>(value > 0 ? kLimit : -kLimit);
}

// std::trunc without a library call where the value has a fraction at all.
inline double TruncateTowardZero(double value) {
    constexpr double kAllWhole = 4503599627370496.0; // 2^52: above it every double is whole
    return value > -kAllWhole && value < kAllWhole ? static_cast<double>(static_cast<int64_t>(value)) : value;
}

// "  %<n>.<decimals>f", n being the length of the whole part (as an integer
// text) of the bound with the larger magnitude (lower on a tie).
struct ValueLabelFormat {
    int width = 0;
    int decimals = 0;
    QString Format(double value) const;
};
ValueLabelFormat MakeValueLabelFormat(double upper, double lower, int32_t decimals);

} // namespace graph
