#pragma once

#include "SimLogger.h"
#include "TemperaturePattern.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The built-in memory of the event temperature logger (type 4.5): a stream
// of two-byte temperature units and eight-byte event records (code, 2, then
// second, minute, hour, day, month, year in BCD), each event setting the
// time of the samples after it. No unit has the event records' low byte 2
// or a zero low byte (which the decoding's spike repair looks for), and no
// unit byte equals the end marker.
namespace sim {

// A freezer: a start event, the door opened now and then (the cold dips
// back after a short rise), and a restart after a power cut inside the stream.
struct FreezerPattern {
    QDateTime Start{QDate(2024, 12, 2), QTime(6, 0)};
    uint32_t IntervalSeconds = 600;
    std::size_t Samples = 2016;
    std::string Name = "Freezer 3";
    std::string Text = "Charge 4711\tFrozen peas"; // the free text at 0x30, closed by 0xFF
    std::size_t DoorEvery = 150;                   // samples between door openings
    uint32_t DoorAfterSeconds = 137;               // after the sample before it
    std::size_t RestartAt = 1200;                  // the first sample after the power cut
    uint32_t PowerCutSeconds = 5400;
    uint8_t StartCode = 1;
    uint8_t DoorCode = 7;
    uint8_t RestartCode = 2;
};

struct EventImage : PatternImage {
    std::vector<QDateTime> Times; // of each sample
    std::vector<int> EventCodes;  // in the order of the stream
    std::vector<QDateTime> EventTimes;
};

// Memory of MemoryBytes; what does not fit before the marker is left out.
EventImage BuildFreezerImage(const FreezerPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// The 4.5 logger holding its pattern; nothing for other types.
std::optional<SimLoggerSetup> EventLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb);

} // namespace sim
