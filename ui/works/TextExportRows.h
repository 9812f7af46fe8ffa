#pragma once

#include "core/LoggerRecord.h"
#include "core/OleDate.h"

#include <QChar>

class QIODevice;
class QProgressBar;

// Writes one row per sample of the period from to to (both included) to out,
// Windows-1252: date, separator, time, then the values by TABs, CR LF. A
// sample whose time equals the row before it gives no row; the first sample
// after the period ends the rows. Type 9.0 writes its events chosen by their
// own times, events of one second all. Cancel ends the rows; those written
// stay. A failing write throws RuntimeError.
void WriteTextExportRows(QIODevice& out, const LoggerRecord& record, OleDate from, OleDate to,
                         QChar separator, QProgressBar& pgbWorks);
