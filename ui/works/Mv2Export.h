#pragma once

#include "core/LoggerRecord.h"
#include "core/OleDate.h"

#include <QString>

class QLabel;
class QProgressBar;

// Exports the period from to to of a data set opened from a measurement file
// as a new measurement file cut from that file's bytes. Refuses with a message
// and writes nothing: a data set from a raw data file, types 4.5 and 8.2
// (their times ride in the sample stream, so no cut by interval fits them), an
// existing measurement file as destination. The source is read with progress;
// Cancel during the reading writes nothing. Errors throw RuntimeError.
// Whether a data set of the type can be exported as a measurement file: not
// 4.5 and 8.2, whose times ride in their sample streams. The export dialog
// offers the option by it.
bool ExportsAsMeasurementFile(float typeCode);

void ExportMeasurementFile(const QString& destination, const LoggerRecord& record, OleDate from, OleDate to,
                           QLabel& lblText, QProgressBar& pgbWorks);
