#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsLogger;

namespace logger {

// The zero calibration of the acceleration logger at Index, lying still in
// its zero position: the logger takes samples, and the offsets that make
// their means read 0 g go into it, with the means as its reference. Reply is
// the 16-bit 0. The record takes the new offsets from the logger; a run that
// ends before the offsets were taken gives it its earlier ones back.
bool WriteCalibration_61(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);

} // namespace logger
