#pragma once

#include "SimLogger.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The settings areas that loggers keep below their measurement data, laid
// out as the program's start and calibration routines write them, for
// building the memories of simulated loggers.
namespace sim {

struct MemoryArea {
    std::size_t Address = 0;
    std::string Bytes;
};

// The name at 0x10, padded with spaces to 16 bytes.
MemoryArea NameArea(std::string_view Name);
// Type 4.1 at 0x26: offset sign and whole degrees, fraction byte, decimals, CRC.
MemoryArea Calibration41(bool Negative, uint8_t WholeDegrees, uint8_t FractionByte, uint8_t Decimals);
// Type 5.0 at 0x26: two unused bytes, X1 (twice the value), Y1, X2, Y2, step, CRC.
MemoryArea Calibration50(uint8_t X1Byte, uint8_t Y1, uint8_t X2Byte, uint8_t Y2, uint8_t Step);
// Type 6.1: the corrections at 0x26 (with the calibrated mark and CRC) and the levels at 0x36.
std::vector<MemoryArea> Calibration61(int16_t X, int16_t Y, int16_t XLevel, int16_t YLevel,
                                      int16_t Reference);
// Type 9.0 at 0x20: the step, the pulse count and km reading at calibration,
// the metres per pulse times 10^6, CRC (the km reading only counts at step 2).
MemoryArea Calibration90(uint8_t Step, uint32_t BasePulses, uint32_t BaseKm, uint32_t MetresPerPulseE6);
// Type 8.0 at 0x26: the reference voltage in 0.0001 V, two unused bytes, CRC.
MemoryArea Reference80(uint16_t TenThousandthsVolt);
// Types 8.1 to 8.3 at 0x2C: the sensor supply mode and time.
MemoryArea SensorSupply8x(uint8_t Mode, uint8_t Seconds);

struct Scaling8x {
    int16_t Raw1 = 0;
    int32_t Value1 = 0; // times 10 to the power of the decimals
    int16_t Raw2 = 4095;
    int32_t Value2 = 1000;
    std::string Unit = "V";
    uint8_t Flags = 0x31; // decimals in bits 0-3, bit 4 point 1 and bit 5 point 2 calibrated
    bool Long = false;    // with offset and dip flag (types 8.1 and 8.3)
    int32_t Offset = 0;
    uint8_t Dip = 0;
};
// The scaling block at 0x30 with its CRC.
MemoryArea ScalingArea(const Scaling8x& Scaling);
// The value of a raw reading under the block, offset and dip flag included
// (types 8.1 and 8.3; 8.2 has neither), and the raw reading nearest a value.
double ScaledValue(const Scaling8x& Scaling, int Raw);
int RawForValue(const Scaling8x& Scaling, double Value);

// Puts the areas into Image, growing it with erased bytes where needed.
void PlaceAreas(std::string& Image, const std::vector<MemoryArea>& Areas);

// Types 8.0 to 8.3, whose built-in recordings lie under their settings areas.
bool HasBuiltInSettings(float TypeCode);

// A calibrated logger of type 4.1, 5.0 or 6.1 with a name, its type's areas
// and a few samples; of type 8.0 to 8.3 with a name and its built-in recording.
SimLoggerSetup SettingsLogger(std::string LoggerID, float TypeCode, std::string Name = "Simulated");

} // namespace sim
