#pragma once

#include "SimLogger.h"
#include "TemperaturePattern.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <string>

// The built-in memories of the thermocouple, humidity and acceleration
// loggers (types 4.3, 5.0, 5.1 and 6.1), stored as those loggers store them.
// Values of an image are what the type's decoding gives back for each sample
// before the type rounds it; with two channels two values per sample, channel
// 0 first. Samples that do not fit into the memory are left out.
namespace sim {

// Both channels, or only the first or the second (the recorder's channel set).
enum class Channels { Both, FirstOnly, SecondOnly };

// A type 4.3 logger on a kiln: a firing from room temperature to about
// 1000 °C, an hour's soak and the slow cooling, in 1/32 °C above the reference.
// The settings block at 0x28 holds both thresholds and the reference as the
// start writes them. Start layout B (the delay bytes are not counted).
struct KilnPattern {
    QDateTime Start{QDate(2024, 9, 2), QTime(6, 0)};
    uint32_t IntervalSeconds = 120;
    std::size_t Samples = 2160; // three days: the firing and the cooling
    std::string Name = "Kiln 2";
    int16_t ReferenceTenths = 15; // 1.5 °C
    double LowerThreshold = 600.0;
    double UpperThreshold = 1000.0;
};
PatternImage BuildKilnImage(const KilnPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// A type 5.0 logger in a wine cellar: humidity around 85 % drifting over the
// days, under a calibration of 20 % at raw 60 and 90 % at raw 200 (the block
// at 0x26), so that each byte step is half a percent.
struct CellarPattern {
    QDateTime Start{QDate(2024, 11, 4), QTime(12, 0)};
    uint32_t IntervalSeconds = 600;
    std::size_t Samples = 2016;
    std::string Name = "Cellar";
};
PatternImage BuildCellarImage(const CellarPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// A type 5.1 logger in a greenhouse: humidity (first channel) and temperature
// (second) following the sun, each byte stored inverted.
struct GreenhousePattern {
    QDateTime Start{QDate(2024, 6, 10), QTime(0, 0)};
    uint32_t IntervalSeconds = 300;
    std::size_t Samples = 2016;
    std::string Name = "Greenhouse";
    Channels Recorded = Channels::Both;
};
PatternImage BuildGreenhouseImage(const GreenhousePattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte);

// A type 6.1 logger on a machine: vibration on the X (first) and Y (second)
// axes while it runs in shifts, near rest in between, as pulse-width counts
// over a period count; with its calibration and reference blocks. Start
// layout B.
struct MachinePattern {
    QDateTime Start{QDate(2024, 3, 4), QTime(5, 30)};
    uint32_t IntervalSeconds = 60;
    std::size_t Samples = 2880;
    std::string Name = "Press 4";
    Channels Recorded = Channels::Both;
    int16_t XOffset = -12;
    int16_t YOffset = 9;
};
PatternImage BuildMachineImage(const MachinePattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// The channel-off bits of image byte 13 and of the status reply: bit value 2
// the first channel off, bit value 4 the second.
uint8_t ChannelOffFlags(Channels Recorded);

// The erased memory with the header (start time, interval, name, flag byte;
// layout B when the flags ask for it), and how many samples of width bytes
// fit before the marker; 0 when not one does (the memory stays erased then).
std::size_t StartImage(PatternImage& Image, std::size_t MemoryBytes, float TypeCode, std::size_t Width,
                       std::size_t Wanted, const QDateTime& Start, uint32_t IntervalSeconds,
                       const std::string& Name, uint8_t Flags);
// Puts the sample bytes from DataStart on and the marker twice after them, as the loggers write it.
void PutSamples(PatternImage& Image, float TypeCode, const std::string& Samples, uint8_t EndMarkerByte);

// A logger of the type holding the memory that Build(Pattern, bytes, marker)
// gives, with the pattern's interval and the channel-off flags of the
// channels it records.
template <class Pattern, class Build>
SimLoggerSetup PatternSetup(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb,
                            const Pattern& Recorded, Build&& BuildImage) {
    SimLoggerSetup setup;
    setup.LoggerID = std::move(LoggerID);
    setup.TypeCode = TypeCode;
    setup.MemorySizeKb = MemorySizeKb;
    setup.IntervalSeconds = Recorded.IntervalSeconds;
    if constexpr (requires { Recorded.Recorded; })
        setup.StatusFlags = ChannelOffFlags(Recorded.Recorded);
    setup.Image = BuildImage(Recorded, std::size_t{MemorySizeKb} * 1024, setup.EndMarkerByte).Memory;
    return setup;
}

// A logger of type 4.3, 5.0, 5.1 or 6.1 holding its pattern, with its
// identity and status to match; nothing for other types.
std::optional<SimLoggerSetup> SensorLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb);

} // namespace sim
