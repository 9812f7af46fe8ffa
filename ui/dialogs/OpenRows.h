#pragma once

#include "FileHeader.h"

#include <QString>
#include <QVariant>

#include <array>

namespace ui {

constexpr int OpenColumnCount = 6;

// One row of the open dialog's list: the texts of its six columns and what
// each column sorts by. The times sort by their time and the interval by its
// seconds, unknown (0) first; ID, name and type by their text.
struct OpenRow {
    std::array<QString, OpenColumnCount> Texts;
    std::array<QVariant, OpenColumnCount> SortKeys;
};

OpenRow OpenRowOf(const FileHeader& header);

// The type label; a code outside the table as its number with the regional separator.
QString OpenTypeLabel(float code);
// "Unknown" for 0; else the date in DateFormat, a blank and the long time.
QString SampleTimeText(OleDate time);
// "Unknown" for 0; else the time of day of that many seconds in TimeFormat.
QString IntervalText(int64_t seconds);

// Whether a sorts before b by the keys of one column.
bool SortsBefore(const QVariant& a, const QVariant& b);

} // namespace ui
