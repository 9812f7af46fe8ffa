#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsLogger;

namespace logger {

// The pulse logger of type 9.3 at Index: its factor (CalValues(0)), decimals
// and unit, then the counter set to show CounterReading, then the read-back.
// Reply is 0 until the read-back ran, then its Boolean result. A factor or
// reading that does not fit its field raises the run-time error before
// anything is written.
bool WriteCalibration_93(clsLogger& Logger, int16_t Index, const QString& Name, ReplyResult& Reply);

} // namespace logger
