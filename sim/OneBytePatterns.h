#pragma once

#include "TemperaturePattern.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <string>

// The built-in memories of the one-byte loggers, stored as those loggers store
// them: the header in layout A (start time, no delay, interval, name) and one
// byte per sample up to the end-marker byte. Values of the images are what the
// type's decoding gives back for each sample.
namespace sim {

// A type 1.5 logger in an unheated shed in early spring: around 3 °C, a daily
// swing with frost before dawn, a change of weather and a little flicker, in
// half degrees. A byte below the end-marker code is a temperature of zero or
// more, one above it a temperature below zero; a temperature outside what the
// marker leaves is held at the nearest end of that range.
PatternImage BuildHalfDegreeImage(const TemperaturePattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte);

struct VibrationPattern {
    QDateTime Start{QDate(2024, 5, 13), QTime(5, 0)};
    uint32_t IntervalSeconds = 60; // the type keeps at most 65535
    uint8_t MeasuringSeconds = 10; // the measuring duration per sample
    std::size_t Samples = 4320;
    std::string Name = "Shipment";
};

// A type 3.0 logger riding on a lorry: vibrations per second of each interval,
// near nothing while parked, road noise while driving, handling at loading
// time and now and then a pothole; each sample byte holds its count plus one.
// The layout flag byte is clear (layout A) and the measuring duration sits in
// the byte after the two interval bytes.
PatternImage BuildVibrationImage(const VibrationPattern& Pattern, std::size_t MemoryBytes,
                                 uint8_t EndMarkerByte);

} // namespace sim
