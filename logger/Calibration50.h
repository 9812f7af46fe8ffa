#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsLogger;

namespace logger {

// One step of the two-point calibration of the humidity logger at Index: the
// step the logger's own step byte names (or the deletion when the record's
// CalStep is 4). Text holds the two measuring points, MP1 TAB MP2. Reply
// comes back -1 (no answer, or no step), 0 (done) or 1 (too few readings yet).
bool WriteCalibration_50(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);

} // namespace logger
