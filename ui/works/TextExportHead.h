#pragma once

#include "core/LoggerRecord.h"

#include <QString>

// What a text export writes before its rows, in the language in use: the
// header lines (logger ID and name, type, interval, the minimum and maximum
// of each channel), the empty line and the line of column titles. Fields are
// separated by TABs, lines end with CR LF.
QString TextExportHead(const LoggerRecord& record);
