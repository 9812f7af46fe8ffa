/*
 * Encodes one sample of a motionless two-axis logger as two or three 16-bit counts, chosen by the
 * channel-off bits. The width and the bytes are decided by the same two tests, so a caller can
 * place samples by the width alone.
 */
#include "RestingPattern.h"

#include "PatternMath.h"
#include "core/Rounding.h"

namespace sim {
namespace {

constexpr uint8_t kXOff = 0x02;
constexpr uint8_t kYOff = 0x04;
constexpr double kAxisNoise = 2.0;
constexpr double kPeriodNoise = 1.0;
constexpr std::size_t kOneAxisBytes = 4;
constexpr std::size_t kBothAxesBytes = 6;

// With both bits set the logger keeps X, as the program reads it.
bool XOnly(uint8_t flags) {
    return (flags & kYOff) != 0;
}

bool YOnly(uint8_t flags) {
    return (flags & kXOff) != 0 && !XOnly(flags);
}

// The noise is rounded before it is added, so 2000 with a noise of 1.6 becomes 2002 before it is
// moved off the marker.
std::string Count(int rest, double noise, uint8_t marker) {
    return Big16(CountBeside(rest + static_cast<int>(RoundHalfToEven(noise)), marker));
}

} // namespace

std::size_t RestingSampleWidth(uint8_t Flags) {
    return XOnly(Flags) || YOnly(Flags) ? kOneAxisBytes : kBothAxesBytes;
}

std::string RestingSample(const RestCounts& Rest, std::size_t K, uint8_t Flags, uint8_t Marker) {
    const std::string x = Count(Rest.X, kAxisNoise * Noise(K, 8), Marker);
    const std::string y = Count(Rest.Y, kAxisNoise * Noise(K, 9), Marker);
    const std::string period = Count(Rest.Period, kPeriodNoise * Noise(K, 10), Marker);
    if (XOnly(Flags))
        return x + period;
    if (YOnly(Flags))
        return period + y;
    return x + period + y;
}

} // namespace sim
