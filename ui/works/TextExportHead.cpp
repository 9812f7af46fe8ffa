/*
 * Builds the text above the rows of a text export as one string. The record's ID, name, type and
 * interval come first, then a pair of extreme lines for each column, then an empty line and the
 * titles. The columns come from TextExportLayout, so names, units, patterns and channel positions
 * agree with what that layout gives the rows. Types 4.5 and 9.0 get title lines of their own
 * instead of the column titles.
 */
#include "TextExportHead.h"

#include "TextExportLayout.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTypes.h"
#include "core/SampleClock.h"
#include "core/SeriesValues.h"
#include "data/NumberFormat.h"

#include <QTime>

#include <vector>

using namespace TextExportLayout;

namespace {

constexpr int32_t kType = 125;
constexpr int32_t kPeriod = 124;
constexpr int32_t kTime = 129;
constexpr int32_t kLoggerID = 158;
constexpr int32_t kLoggerName = 159;
constexpr int32_t kDate = 235;
constexpr int32_t kMinimum = 252;
constexpr int32_t kMaximum = 253;
constexpr int32_t kEvent = 356;
constexpr int32_t kIgnition = 378;

// The type's label; 0 for a code outside the export's table (9.1, the
// reading device, unknown codes).
int32_t LabelId(float code) {
    return code == LoggerType::V91 ? 0 : TypeLabelId(code);
}

// Shows only the part of the interval below a day: 90000 seconds leave 3600 and show as one hour.
// The remainder of a negative number is negative in C++, so a day is added: -60 becomes 86340, one
// minute before midnight.
QString IntervalText(OleDate interval) {
    const int64_t seconds = SampleClock::SecondsOf(interval) % SampleClock::SecondsPerDay;
    const int64_t belowDay = seconds < 0 ? seconds + SampleClock::SecondsPerDay : seconds;
    return QTime(0, 0)
        .addSecs(static_cast<int>(belowDay))
        .toString(LocaleService::QtTimePattern(modGlobal.TimeFormat));
}

QString ExtremeLine(const QString& name, int32_t which, double value, const QString& pattern,
                    const QString& unit) {
    // A column without a name starts directly with the minimum or maximum label, without a leading
    // blank.
    const QString prefix = name.isEmpty() ? QString() : name + u' ';
    return prefix + LangText(which) + Tab + NumberFormat(pattern)(value) + Tab + unit + LineEnd;
}

// Minima are read from SeriesX and maxima from SeriesY, each at index 0 and at the channel
// position of the column. A record without columns gives no lines.
QString ExtremeLines(const LoggerRecord& record) {
    const SeriesValues::Channels held = HeldChannels(record);
    QString lines;
    for (const Column& column : Columns(record)) {
        lines +=
            ExtremeLine(column.Name, kMinimum, SeriesValues::Value(record.SeriesX, held, 0, column.Channel),
                        column.Pattern, column.Unit);
        lines +=
            ExtremeLine(column.Name, kMaximum, SeriesValues::Value(record.SeriesY, held, 0, column.Channel),
                        column.Pattern, column.Unit);
    }
    return lines;
}

QString TitleLine(const LoggerRecord& record) {
    // The leading line end makes the empty line between the header and the titles.
    QString line = LineEnd + LangText(kDate) + Tab + LangText(kTime) + Tab;
    const float code = record.LoggerVersion;
    if (code == LoggerType::V45)
        return line + record.Unit + Tab + LangText(kEvent) + LineEnd;
    if (code == LoggerType::V90)
        return line + record.Unit + Tab + LangText(kIgnition) + LineEnd;
    const std::vector<Column> columns = Columns(record);
    // The line already ends with a TAB after the time title, so only the second and later columns
    // put one in front.
    for (size_t k = 0; k < columns.size(); ++k)
        line += (k > 0 ? Tab : QString()) + columns[k].Title;
    return line + LineEnd;
}

} // namespace

QString TextExportHead(const LoggerRecord& record) {
    QString head = LangText(kLoggerID) + Tab + record.LoggerID + LineEnd;
    head += LangText(kLoggerName) + Tab + record.LoggerName + LineEnd;
    const int32_t label = LabelId(record.LoggerVersion);
    // Without a label the TAB is left out too, and the line holds the caption alone.
    head += LangText(kType) + (label != 0 ? Tab + LangText(label) : QString()) + LineEnd;
    if (record.LoggerVersion != LoggerType::V90)
        head += LangText(kPeriod) + Tab + IntervalText(record.SampleInterval) + LineEnd;
    head += ExtremeLines(record);
    return head + TitleLine(record);
}
