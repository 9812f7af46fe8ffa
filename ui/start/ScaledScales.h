#pragma once

#include "LimitRules.h"

#include "core/LoggerRecord.h"

#include <QString>

// The limits of the scaled-sensor and drive loggers (types 8.1 to 8.3) in the
// unit their two-point calibration gives.
namespace start_fills {

// Dip mode: CalValues(5) present and not 0; the values are shown negated.
bool DipMode(const LoggerRecord& record);

// The bounds, smaller first, and the default limits of a logger of the type:
// 8.1 and 8.3 from the scale at the ends of their raw counts (0 to 4095, 0 to
// 32768) rounded to the logger's decimals and offset, 8.2 from its two
// calibration values. A record without a usable calibration takes the
// uncalibrated scale, raw counts one to one.
start_limits::LimitTables ScaledLimits(float version, const LoggerRecord& record);

// "<min> <unit> to <max> <unit>", the numbers in their plain regional form.
QString ScaledRange(const start_limits::LimitTables& tables, const QString& unit);

} // namespace start_fills
