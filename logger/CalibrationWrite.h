#pragma once

#include <cstdint>
#include <string>

class clsLogger;

// What the calibration writes share.
namespace logger {

// Hex followed by the CRC of its bytes as four digits, high byte first.
std::string WithCrc(const std::string& Hex);

// State 0, then the search for this one logger, which only confirms that it
// still answers: true when it was found and no step failed.
bool ConfirmedBySearch(clsLogger& Logger, int16_t Index);

} // namespace logger
