#pragma once

#include <QString>

#include <cstdint>
#include <string>

class clsLogger;

// What the calibration writes share.
namespace logger {

// Hex followed by the CRC of its bytes as four digits, high byte first.
std::string WithCrc(const std::string& Hex);

// Value times 10^Decimals, rounded halves to even, as the 8 hex digits of a
// signed 32-bit field; beyond it the run-time error of an overflow.
std::string ScaledHex8(double Value, int32_t Decimals);
// The first three characters of Unit, padded with spaces, as hex.
std::string UnitHex3(const QString& Unit);

// State 0, then the search for this one logger, which only confirms that it
// still answers: true when it was found and no step failed.
bool ConfirmedBySearch(clsLogger& Logger, int16_t Index);

} // namespace logger
