#pragma once

#include "core/LoggerRecord.h"
#include "core/SeriesValues.h"

#include <QString>

#include <cstdint>
#include <vector>

// The columns of a text export by type and channels: what the minimum and
// maximum lines, the column titles and the rows say of each channel.
namespace TextExportLayout {

inline const QString Tab = QStringLiteral("\t");
inline const QString LineEnd = QStringLiteral("\r\n");

struct Column {
    QString Name;    // of the channel in its minimum and maximum lines; empty for none
    QString Title;   // in the line of column titles
    int32_t Channel; // of the values as the record holds them
    QString Pattern; // number format of its values and extremes
    QString Unit;    // in its minimum and maximum lines
};

// How the record holds its values and extremes: type 4.5 one channel whatever
// its ChannelSet says, type 8.3 always two.
SeriesValues::Channels HeldChannels(const LoggerRecord& record);

// The channels with a minimum and maximum line and a column title, in their
// order. None for 9.0 (its events are its columns) and for a two-channel type
// with both channels off.
std::vector<Column> Columns(const LoggerRecord& record);

// The channels of each row: as Columns, except that 6.1 with both channels
// off still writes its values.
std::vector<Column> RowColumns(const LoggerRecord& record);

} // namespace TextExportLayout
