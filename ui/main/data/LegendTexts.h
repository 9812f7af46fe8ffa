#pragma once

#include <QString>

#include <optional>

struct LoggerRecord;

// The texts of a record's legend rows and of its graph curves.
namespace ui {

// Also the work runner's Axle of the channel.
enum class Channel { Main = 0, X = 1, Y = 2 };

struct Extremes {
    double max = 0;
    double min = 0;
};
// The maximum and minimum of a channel (0 the main or X channel, 1 Y), read
// through the record accessor: one column for one channel on and for both
// channels of 4.5, else the channel's column.
Extremes ChannelExtremes(const LoggerRecord& r, int channel);
// "Max 23.5 °C / Min 18 °C".
QString MaxMinText(const Extremes& e, const QString& unit);
// The sampling interval in the TimeFormat pattern ("00:05:00").
QString IntervalText(const LoggerRecord& r);

// The name text of a legend row.
QString LegendName(const LoggerRecord& r);

struct LegendType {
    QString typeText; // "Type: TEMP 0.1", or "Type: " for a code outside the table
    QString captionX;
    QString captionY;
    std::optional<QString> extraLine; // written only for the counter reading of 9.3
};
LegendType LegendTypeOf(const LoggerRecord& r);

// The period text; none for a km logger.
std::optional<QString> LegendPeriod(const LoggerRecord& r);

struct LegendMinMax {
    std::optional<QString> main;
    std::optional<QString> x;
    std::optional<QString> y;
};
LegendMinMax LegendMinMaxOf(const LoggerRecord& r);

// The caption the graph writes for a curve.
QString CurveCaption(const LoggerRecord& r, Channel channel);

} // namespace ui
