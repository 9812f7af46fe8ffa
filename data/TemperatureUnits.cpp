/*
 * Converts two-byte temperature units to degrees and replaces lone one-degree spikes in place.
 */
#include "TemperatureUnits.h"

namespace TemperatureUnits {

namespace {

constexpr int kNegativeFromHigh = 201;
constexpr unsigned char kSpikeExemptLow = 0xF8;

unsigned char At(const std::string& units, size_t i) {
    return static_cast<unsigned char>(units[i]);
}

} // namespace

double Degrees(unsigned char high, unsigned char low) {
    const int whole = high < kNegativeFromHigh ? high : high - 256;
    // The low byte always adds upward, also below zero: 255 and 128 give -1 + 0.5 = -0.5.
    return whole + low / 8.0 * 0.03125;
}

void RepairSpike(std::string& units, size_t at) {
    if (at < UnitWidth || at + 2 * UnitWidth >= units.size())
        return;
    const size_t before = at - UnitWidth;
    const size_t after = at + UnitWidth;
    // After a low byte of 0xF8, the next whole degree is only 8/256 of a degree away, so that step
    // is left alone.
    const bool spike = At(units, before) == At(units, after) &&
                       At(units, before + 1) == At(units, after + 1) && At(units, at + 1) == 0 &&
                       At(units, at) == At(units, before) + 1 && At(units, before + 1) != kSpikeExemptLow;
    if (spike)
        units.replace(at, UnitWidth, units, before, UnitWidth);
}

} // namespace TemperatureUnits
