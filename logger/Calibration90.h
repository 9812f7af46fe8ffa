#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsLogger;

namespace logger {

// The km logger at Index: at CalStep 1 or 2 the calibration, which ties the
// pulses counted since the base to the km driven (CalValues(3), the reading
// now); at any other step a new installation from the base km in
// CalValues(1), restarted at once at CalStep 4. The record's name is written
// either way. Reply receives the Boolean result. A value that does not fit
// its block field raises the run-time error before anything is written.
bool WriteCalibration_90(clsLogger& Logger, int16_t Index, const QString& Name, ReplyResult& Reply);

} // namespace logger
