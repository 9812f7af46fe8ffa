#pragma once

#include <cstdint>

class clsCommun;

// The reads of the counting loggers that the search and the read-out make.
namespace logger {

// Types 9.3 and 3.1: the name at 0x10 and the calibration block at 0x20 (the
// pulse factor, its decimals and the unit) into the record, and with a good
// block the live counter times the factor into CounterReading. A bad block
// leaves the defaults (factor 1, no decimals, no unit) and State 8. False
// when a block gave no good reply.
bool CalibrateRead_93(clsCommun& Commun, int16_t Index);

} // namespace logger
