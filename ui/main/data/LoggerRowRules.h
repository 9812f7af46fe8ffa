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
// Everything a row of the list shows for a record.
struct WorksRowContent {
    QString loggerID;
    QString loggerName;
    QString type;
    QString readCaption;
    QString startCaption;
    QString onLineCaption;
    bool readEnabled = true;
    bool startEnabled = true;
    bool onLineEnabled = true;
    LoggerState status{}; // its picture; none outside 1 to 8
    QString statusTip;
    bool memoryVisible = false;
    uint32_t memoryColor = 0;
    QString memoryTip;
    double memoryLevel = 0;
    uint32_t foreColor = 0;
    bool operator==(const WorksRowContent&) const = default;
};

// The row of a record; a type without a memory bar clears its MemoryLevelValid.
WorksRowContent WorksRowOf(LoggerRecord& r);
// " (32 kB, Bat 87%)", or empty for a data set from a file.
QString SizeSuffix(const LoggerRecord& r);
// The memory bar's tip, with the sensor current when the logger reports one.
QString MemoryToolTip(const LoggerRecord& r);
// Read out, switched off, no data or not calibrated: a start loses no data.
bool NothingLeftToRead(LoggerState state);

} // namespace ui
