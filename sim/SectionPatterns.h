#pragma once

#include "SensorPatterns.h"
#include "SettingsAreas.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The built-in memories of the loggers whose sample stream carries its own
// time (types 5.2, 5.3, 6.2 and 8.2): a six-byte time mark at the start of
// each section of the recording, followed by the sample taken at its time,
// and samples one interval apart after it. Values are what the type's
// decoding gives back for each sample before it rounds (two per sample with
// both channels, channel 0 first); no sample's first byte has bit 7 set, and
// no byte of a sample equals the end marker.
namespace sim {

struct SectionedImage {
    std::string Memory;
    std::vector<double> Values;
    std::vector<QDateTime> Times;    // of each sample
    std::vector<int32_t> Separators; // the samples that begin a later section
};

// Types 5.2 and 5.3 in a cold store: humidity (first channel) and temperature
// (second) as the sensor's words, in two sections, the second after the
// store's door stood open for a while. The limit block at 0x28 holds the
// words of the limits as the start writes them.
struct ColdStorePattern {
    QDateTime Start{QDate(2024, 1, 15), QTime(7, 0)};
    uint32_t IntervalSeconds = 600;
    std::size_t Samples = 2016;
    std::size_t SecondSectionAt = 700;
    uint32_t PauseSeconds = 5400;
    std::string Name = "Cold store";
    Channels Recorded = Channels::Both;
    double HumidityLimits[2] = {80.0, 97.0}; // lower, upper
    double TemperatureLimits[2] = {0.0, 8.0};
};
SectionedImage BuildColdStoreImage(const ColdStorePattern& Pattern, float TypeCode, std::size_t MemoryBytes,
                                   uint8_t EndMarkerByte);

// Type 6.2 on a shipment: temperature in signed tenths (channel 0) and
// shocks in hundredths of g (channel 1), in two sections: the truck, and
// after the transfer the ship. Limits as the start writes them.
struct ShipmentPattern {
    QDateTime Start{QDate(2024, 2, 5), QTime(14, 0)};
    uint32_t IntervalSeconds = 300;
    std::size_t Samples = 2016;
    std::size_t SecondSectionAt = 300;
    uint32_t PauseSeconds = 7200;
    std::string Name = "Shipment 7";
    Channels Recorded = Channels::Both;
    double ShockLimits[2] = {1.0, 27.0};
    double TemperatureLimits[2] = {-25.0, 30.0};
};
SectionedImage BuildShipmentImage(const ShipmentPattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte);

// Type 8.2: a pressure sensor marking its own time, in three sections, under
// a calibration of 0.0 bar at raw 400 and 10.0 bar at raw 3600; values
// limited to the calibrated range.
struct PressurePattern {
    QDateTime Start{QDate(2024, 4, 22), QTime(9, 15)};
    uint32_t IntervalSeconds = 60;
    std::size_t Samples = 2016;
    std::size_t Sections = 3;
    uint32_t PauseSeconds = 1800;
    std::string Name = "Pump 3";
    Scaling8x Scaling{400, 0, 3600, 100, "bar", 0x31, false, 0, 0};
};
SectionedImage BuildPressureImage(const PressurePattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte);

// The 5.2, 5.3, 6.2 or 8.2 logger holding its pattern, with identity and
// status to match (the 5.3 status with the sensor's current); nothing for
// other types.
std::optional<SimLoggerSetup> SectionLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb);

} // namespace sim
