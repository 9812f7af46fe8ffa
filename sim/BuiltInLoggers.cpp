/*
 * Chooses by type code which pattern fills a simulated logger's memory, and returns the finished
 * setup. Types 1.5 and 3.0 are put together here from a one-byte image; the others go to helpers
 * that build the setup themselves. An image and its setup must agree on end marker and interval,
 * so both take them from the same values.
 */
#include "BuiltInLoggers.h"

#include "EventPatterns.h"
#include "OneBytePatterns.h"
#include "SectionPatterns.h"
#include "SensorPatterns.h"
#include "TemperaturePattern.h"
#include "VoltagePatterns.h"

namespace sim {
namespace {

// The marker of a type 1.5 sensor for -40 to +85 °C; it also parts the
// positive half-degree bytes from the negative ones.
constexpr uint8_t kFullRangeMarker = 0xAD;

SimLoggerSetup Logger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb, uint8_t Marker,
                      uint32_t IntervalSeconds, std::string Image) {
    SimLoggerSetup setup;
    setup.LoggerID = std::move(LoggerID);
    setup.TypeCode = TypeCode;
    setup.MemorySizeKb = MemorySizeKb;
    setup.EndMarkerByte = Marker;
    setup.IntervalSeconds = IntervalSeconds;
    setup.Image = std::move(Image);
    return setup;
}

} // namespace

std::optional<SimLoggerSetup> BuiltInLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb,
                                            std::string_view Recording) {
    // The f suffix matters: the double 4.1 would not equal the float nearest to it.
    const bool room = TypeCode == 4.0f || TypeCode == 4.1f || TypeCode == 4.2f;
    if (!Recording.empty()) {
        // The name is looked up for the room types only, so a recording asked of another type
        // yields nothing instead of that type's default pattern.
        const std::optional<TemperaturePattern> named = room ? NamedRoom(Recording) : std::nullopt;
        if (!named)
            return std::nullopt;
        return PatternLogger(std::move(LoggerID), TypeCode, *named, MemorySizeKb);
    }
    const std::size_t bytes = std::size_t{MemorySizeKb} * 1024;
    if (TypeCode == 1.5f) {
        TemperaturePattern shed;
        shed.Name = "Shed";
        return Logger(std::move(LoggerID), TypeCode, MemorySizeKb, kFullRangeMarker, shed.IntervalSeconds,
                      BuildHalfDegreeImage(shed, bytes, kFullRangeMarker).Memory);
    }
    if (TypeCode == 3.0f) {
        const VibrationPattern ride;
        // Read from a default setup, so the image follows if that default changes.
        const uint8_t marker = SimLoggerSetup{}.EndMarkerByte;
        return Logger(std::move(LoggerID), TypeCode, MemorySizeKb, marker, ride.IntervalSeconds,
                      BuildVibrationImage(ride, bytes, marker).Memory);
    }
    if (room)
        return PatternLogger(std::move(LoggerID), TypeCode, {}, MemorySizeKb);
    // The helpers are asked in turn, and an empty result passes the type on to the next one.
    // LoggerID is not moved until the last call, since a later helper may still need it.
    if (std::optional<SimLoggerSetup> sensor = SensorLogger(LoggerID, TypeCode, MemorySizeKb))
        return sensor;
    if (std::optional<SimLoggerSetup> events = EventLogger(LoggerID, TypeCode, MemorySizeKb))
        return events;
    if (std::optional<SimLoggerSetup> sectioned = SectionLogger(LoggerID, TypeCode, MemorySizeKb))
        return sectioned;
    return VoltageLogger(std::move(LoggerID), TypeCode, MemorySizeKb);
}

} // namespace sim
