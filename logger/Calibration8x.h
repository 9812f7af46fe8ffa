#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsLogger;

// The calibration writes of the voltage loggers. Reply comes back 0, or for
// the two-point scales the result of the settings read that follows a write.
namespace logger {

// The reference voltage in CalValues(0), in volts, of the type 8.0 logger at Index.
bool WriteCalibration_80(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);

// One point of the two-point scale of a sensor-input logger, by CalStep: 5
// (and any other) the lower point, 6 the upper point, each taking the live
// raw reading; 7 the typed CalValues as they stand.
bool WriteCalibration_81(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);
bool WriteCalibration_82(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);
bool WriteCalibration_83(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);

} // namespace logger
