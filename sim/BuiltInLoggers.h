#pragma once

#include "SimLogger.h"

#include <cstdint>
#include <optional>
#include <string>

// Loggers that hold a built-in measurement when no memory image is given:
// types 1.5 and 3.0 (their one-byte patterns), 4.0 to 4.2 (the room's week),
// 4.3, 5.0, 5.1 and 6.1 (a kiln, a cellar, a greenhouse, a machine) and 8.0 to
// 8.3 (their calibrated settings areas).
namespace sim {

// Nothing for a type without a built-in pattern.
std::optional<SimLoggerSetup> BuiltInLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb);

} // namespace sim
