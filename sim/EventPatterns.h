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

// A type 9.0 logger in a van: its trips, each an ignition-on record with the
// driver's code, a stop on the way with the ignition still on, and an
// ignition-off record; the pulse count of the distance sensor runs on across
// a 16-bit boundary, and the first count holds the marker pair (bytes
// 00 00 FF FF with marker FF). Records of 12 bytes: BCD day, month, year, hour,
// minute, second, the count, the flags (0x80 ignition on), the code. The data
// end where an erased record follows the trips, never at a count's bytes.
struct VanPattern {
    QDateTime Start{QDate(2024, 4, 2), QTime(7, 0)};
    std::string Name = "Van 7";
    std::size_t Trips = 120;
    uint32_t FirstPulses = 0x0000FFFF;
    uint32_t BasePulses = 1000;     // at the calibration
    uint32_t BaseKm = 12000;        // at the calibration
    uint32_t MetresPerPulseE6 = 250000; // 0.25 m
    uint8_t StopCode = 30;
    uint8_t OffCode = 2;
};

struct VanRecord {
    QDateTime Time;
    uint32_t Pulses = 0;
    bool Ignition = false;
    uint8_t Code = 0;
};

struct VanImage {
    std::string Memory;
    std::vector<VanRecord> Records;
};

// A record's 12 bytes as the van's memory keeps them.
std::string VanRecordBytes(const VanRecord& Record);

VanImage BuildVanImage(const VanPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// The 4.5 and 9.0 loggers holding their patterns (the van's live count its
// last record's); nothing for other types.
std::optional<SimLoggerSetup> EventLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb);

} // namespace sim
