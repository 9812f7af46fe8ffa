#pragma once

#include <cstddef>
#include <string>

// The two-byte temperature units of the 4.x loggers: high byte the whole
// degrees, low byte the 1/256 degrees.
namespace TemperatureUnits {

constexpr size_t UnitWidth = 2;

// Whole degrees from 201 up are below zero (201 reads as -55, 255 as -1).
double Degrees(unsigned char high, unsigned char low);

// A lone unit one degree up with a zero low byte between two equal neighbours
// is a write glitch of the logger and takes its predecessor's bytes; the
// repaired unit then is the predecessor of the next, so units are repaired in
// order. Looks only at byte positions: the first unit and the last two of
// `units` (whole units) are never repaired.
void RepairSpike(std::string& units, size_t at);

} // namespace TemperatureUnits
