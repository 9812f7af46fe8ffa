#pragma once

#include "SensorPatterns.h"
#include "SettingsAreas.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The built-in memories of the voltage and sensor-input loggers at a fixed
// interval (types 8.0, 8.1 and 8.3) under their calibration areas. Values are
// what the type's scaling gives back for each sample before it rounds; no
// 8.0 sample byte equals the marker's first character, and no 8.1 or 8.3
// sample byte equals the marker's.
namespace sim {

// Type 8.0 on a battery: the voltage of a cell discharging over the weeks,
// with the load's daily dips, under a reference of 2.5 V.
struct BatteryPattern {
    QDateTime Start{QDate(2024, 7, 1), QTime(0, 0)};
    uint32_t IntervalSeconds = 900;
    std::size_t Samples = 2016;
    std::string Name = "Battery 12";
    uint16_t ReferenceTenThousandths = 25000;
};
PatternImage BuildBatteryImage(const BatteryPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// Type 8.1 on a tank: the level from a 4 to 20 mA loop, filled and drawn off,
// under a calibration of 0.0 cm at raw 800 and 300.0 cm at raw 4000 and an
// offset of 12.0 cm (the sensor sits above the tank's floor).
struct TankPattern {
    QDateTime Start{QDate(2024, 8, 12), QTime(6, 0)};
    uint32_t IntervalSeconds = 300;
    std::size_t Samples = 2016;
    std::string Name = "Tank North";
    Scaling8x Scaling{800, 0, 4000, 3000, "cm", 0x31, true, 120, 0};
};
PatternImage BuildTankImage(const TankPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);

// Type 8.3 on a drive: its load in percent, calm while it rests and swinging
// while it runs, in phases of Phase samples, the first one a rest.
struct DrivePattern {
    QDateTime Start{QDate(2024, 10, 7), QTime(8, 0)};
    uint32_t IntervalSeconds = 30;
    std::size_t Samples = 2016;
    std::size_t Phase = 40;
    std::string Name = "Drive 5";
    Scaling8x Scaling{0, 0, 4000, 1000, "%", 0x31, true, 0, 0};
};
PatternImage BuildDriveImage(const DrivePattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte);
// Sample K falls into a phase in which the drive runs.
bool DriveRuns(const DrivePattern& Pattern, std::size_t K);

// Types 9.3 and 3.1 on a water meter: the pulses counted in each interval
// (more by day than by night) under a factor of 0.01 m3 per pulse, and the
// running counter after them in bytes 48 to 51.
struct MeterPattern {
    QDateTime Start{QDate(2024, 3, 18), QTime(0, 0)};
    uint32_t IntervalSeconds = 900;
    std::size_t Samples = 2016;
    std::string Name = "Water main";
    uint32_t Factor = 1; // times 10 to the power of the decimals
    uint8_t Decimals = 2;
    std::string Unit = "m3";
    uint32_t CounterBefore = 1'234'567; // pulses counted before the recording
};
// Values: the pulses of each interval times the factor; Counter: the pulses counted in all.
struct MeterImage : PatternImage {
    uint32_t Counter = 0;
};
MeterImage BuildMeterImage(const MeterPattern& Pattern, float TypeCode, std::size_t MemoryBytes,
                           uint8_t EndMarkerByte);
// The calibration block at 0x20: factor, decimals, unit, CRC, six erased bytes.
MemoryArea MeterCalibration(uint32_t Factor, uint8_t Decimals, const std::string& Unit);

// The 8.0, 8.1, 8.3, 9.3 or 3.1 logger holding its pattern; nothing for other types.
std::optional<SimLoggerSetup> VoltageLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb);

} // namespace sim
