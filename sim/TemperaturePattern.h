#pragma once

#include "SimLogger.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The built-in memory of a temperature logger of types 4.0 to 4.2: a week of a
// room's temperature (a daily swing, a slow drift, a little noise) stored as
// those loggers store it: the header with start time, delay and interval, the
// name, the type 4.1 calibration block, and two-byte samples in 1/256 °C.
namespace sim {

struct TemperaturePattern {
    QDateTime Start{QDate(2024, 5, 13), QTime(8, 0)};
    uint32_t IntervalSeconds = 300;
    std::size_t Samples = 2016;
    std::string Name = "Simulated";
    double MeanDegrees = 18.0;
    double DailySwing = 3.5; // degrees either side of the mean
};

// The rooms a temperature logger can have recorded, by name: "room" (the
// default above), "office" (warm, the heating's day) and "cold-room" (a few
// degrees, the cooler's narrow swing), each with its own start and interval.
std::optional<TemperaturePattern> NamedRoom(std::string_view Name);

struct PatternImage {
    std::string Memory;
    std::vector<double> Values; // °C of each sample, as the loggers' decoding gives them back
};

// Memory of MemoryBytes; samples that do not fit are left out. No sample byte
// equals EndMarkerByte, and no sample looks like a spike that the decoding
// would smooth away.
PatternImage BuildTemperatureImage(const TemperaturePattern& Pattern, float TypeCode, std::size_t MemoryBytes,
                                   uint8_t EndMarkerByte);

// A logger of type 4.0, 4.1 or 4.2 whose memory holds the pattern, with its
// identity and status to match.
SimLoggerSetup PatternLogger(std::string LoggerID, float TypeCode, const TemperaturePattern& Pattern = {},
                             uint8_t MemorySizeKb = 32);

// The room's temperature in °C at Hours after the start, sample K.
double RoomTemperature(double Hours, std::size_t K, double MeanDegrees = 18.0, double DailySwing = 3.5);

// The header bytes of a start time (BCD day, month, year, hour, minute, second)
// and of a count of seconds stored with its first two bytes one higher.
std::string BcdDateTime(const QDateTime& When);
std::string StoredCount(uint32_t Seconds);
// Writes the header bytes that every built-in memory shares: the start time
// (layout A), no delay, and the name blank-padded to its 15 bytes.
void PutStartAndName(std::string& Memory, const QDateTime& Start, const std::string& Name);

} // namespace sim
