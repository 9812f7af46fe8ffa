#pragma once

#include "core/OleDate.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// The export dialog's rules, apart from its window.
namespace ui {

struct ExportEntry {
    QString text;  // "Name (ID)", or the ID alone
    int16_t index; // in Loggers
};

// The data sets opened from a file or read out, in the order of Loggers; one
// without samples has no period and is left out.
std::vector<ExportEntry> ExportEntries();

// The type label; a code outside the table as its number with a point.
QString ExportTypeLabel(float code);

// Whether the measurement-file option is offered for the type.
bool OffersMeasurementFile(float code);

// A start before the first sample becomes the first sample; a start at or
// after the end falls back to the last accepted start.
OleDate KeptStart(OleDate start, OleDate firstSample, OleDate end, OleDate lastStart);
// An end after the last sample becomes the last sample; an end at or before
// the start falls back to the last accepted end.
OleDate KeptEnd(OleDate end, OleDate lastSample, OleDate start, OleDate lastEnd);

enum class ExportFormat { Text, MeasurementFile };

// The name the save dialog offers: only what follows the last path separator.
QString DefaultExportName(ExportFormat format, bool zav, const QString& entryText, const QString& loggerName,
                          const QDate& periodEnd);
// The save dialog's one filter.
QString ExportFilter(ExportFormat format, bool zav);

// The machine-wide switch "ZAV": on for any value but 0.
bool ZavOn();

} // namespace ui
