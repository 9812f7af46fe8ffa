#pragma once

#include "core/LoggerRecord.h"

#include <QString>

// What a row of the list of found loggers shows for a record's type and state,
// and which of its buttons they disable (a rule only ever disables).
namespace ui {

struct RowButtonsOff {
    bool read = false;
    bool start = false;
    bool online = false;
};

struct TypeRow {
    QString label;
    RowButtonsOff off;
    bool noStartCaption = false; // the km logger's Start is empty
    bool deleteCaption = false;  // the reading device's Start deletes its data
    bool noMemoryBar = false;
};

struct StateRow {
    bool known = false; // a state outside 1 to 8 sets no picture and no tip
    QString text;
    RowButtonsOff off;
};

TypeRow TypeRowOf(float version);
StateRow StateRowOf(const LoggerRecord& r);
// " (32 kB, Bat 87%)", or empty for a data set from a file.
QString SizeSuffix(const LoggerRecord& r);
// The memory bar's tip, with the sensor current when the logger reports one.
QString MemoryToolTip(const LoggerRecord& r);
// Read out, switched off, no data or not calibrated: a start loses no data.
bool NothingLeftToRead(LoggerState state);

} // namespace ui
