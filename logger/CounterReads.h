#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class clsCommun;

// The reads of the counting loggers that the search and the read-out make.
namespace logger {

// Types 9.3 and 3.1: the name at 0x10 and the calibration block at 0x20 (the
// pulse factor, its decimals and the unit) into the record, and with a good
// block the live counter times the factor into CounterReading. A bad block
// leaves the defaults (factor 1, no decimals, no unit) and State 8. False
// when a block gave no good reply.
bool CalibrateRead_93(clsCommun& Commun, int16_t Index);

// Type 9.0: ChannelSet 1, the name at 0x10, then the status (State 6 when the
// logger holds no data). False when either gave no good reply.
bool PropertyRead_90(clsCommun& Commun, int16_t Index);
// Type 9.0: the calibration block at 0x20 into CalStep and CalValues (base
// pulses, base km, live pulses, current km, metres per pulse); calibrated
// (step 2), the live pulse count and the current km, rounded down. A bad
// block gives step 4 and zeros. False when the block gave no good reply.
bool ReadSettings_90(clsCommun& Commun, int16_t Index);
// Type 9.0: the live pulse count; nullopt without a whole reply.
std::optional<uint32_t> LivePulses_90(clsCommun& Commun, const QString& LoggerID);
// The search's read of type 9.0, also the read-back after its start:
// PropertyRead_90, then ReadSettings_90 when it succeeded.
bool IdentifyRead_90(clsCommun& Commun, int16_t Index);

} // namespace logger
