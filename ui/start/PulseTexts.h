#pragma once

#include "core/LoggerRecord.h"

#include <QString>

// The range texts of the pulse loggers: 0 up to 65534 pulses times the
// logger's pulse factor.
namespace start_fills {

// The pulse factor, CalValues(0); 0 for a record that holds none.
double PulseFactor(const LoggerRecord& record);

// 9.3: "0 <unit> to N <unit>".
QString PulseRange93(const QString& unit, double factor);
// 3.1: "0 to N Pulses/Interval".
QString PulseRange31(double factor);

} // namespace start_fills
