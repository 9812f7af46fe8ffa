#pragma once

#include <QString>

#include <cstdint>

struct LoggerRecord;

namespace ui {

// The value tool tip's text for point Index of the set setID of a record,
// whose graph legend row is named legendName. The series are read through
// checked accessors: a point outside them raises RuntimeError.
QString ValueToolTipText(const LoggerRecord& r, int32_t setID, int32_t Index, const QString& legendName);

} // namespace ui
