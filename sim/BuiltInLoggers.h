#pragma once

#include "SimLogger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Loggers that hold a built-in measurement when no memory image is given:
// types 1.5 and 3.0 (their one-byte patterns), 4.0 to 4.2 (the room's week),
// 4.3, 5.0, 5.1 and 6.1 (a kiln, a cellar, a greenhouse, a machine), 4.5 (a
// freezer with its events), 5.2, 5.3, 6.2 and 8.2 (a cold store, a shipment,
// a pump in sections), 8.0, 8.1 and 8.3 (a battery, a tank, a drive) and 9.3
// and 3.1 (a water meter).
namespace sim {

// Nothing for a type without a built-in pattern. A Recording names one of the
// rooms of types 4.0 to 4.2 (NamedRoom); empty: each type's own recording.
std::optional<SimLoggerSetup> BuiltInLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb,
                                            std::string_view Recording = {});

} // namespace sim
