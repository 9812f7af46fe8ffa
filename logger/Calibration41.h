#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsLogger;

namespace logger {

// Writes the temperature offset CalValues(0) and the display decimals
// (limited to 0 to 6, also in the record) into the calibration block at 0x26
// of the 4.1 logger at Index. The rest of the area 0x20 to 0x2F is read first
// and written back as the logger held it (a running recording keeps its start
// time there). An offset of 128 °C or more in magnitude does not fit the block
// and is refused before anything is sent. Reply gets the result.
bool WriteCalibration_41(clsLogger& Logger, int16_t Index, const QString& Name, ReplyResult& Reply);

} // namespace logger
