/*
 * Writes the rows of a text export to an open device, one write per row. The type selects the
 * source: 9.0 goes through its event list, every other type through its samples and RowColumns.
 * Both loops choose the rows within the period and hand time and values to one RowWriter, which
 * adds the date and time texts and encodes the line. They stop at the first time after the period,
 * so they rely on the record holding its times in ascending order.
 */
#include "TextExportRows.h"

#include "ExportDestination.h"
#include "ExportProgress.h"
#include "TextExportLayout.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTypes.h"
#include "core/Windows1252.h"
#include "data/NumberFormat.h"

#include <QIODevice>
#include <QLocale>

#include <string>
#include <vector>

using namespace TextExportLayout;

namespace {

constexpr int32_t kOn = 379;
constexpr int32_t kOff = 380;
constexpr int16_t kIgnitionOn = 0x80;
constexpr int kMsecsPerSecond = 1000;
constexpr size_t kSecondsPerDay = 86400;

// Writes the rows, each date and time as the table fill shows them.
class RowWriter {
public:
    RowWriter(QIODevice& out, QChar separator)
        : out_(out), separator_(separator), locale_(LocaleService::Current()),
          timePattern_(LocaleService::LongTimePattern()) {}

    void Write(OleDate time, const QString& values) {
        const QDate date = time.Date();
        // shownDate_ starts as a null date, so the first valid date always has its text made.
        if (date != shownDate_) { // rows of one day share its text
            shownDate_ = date;
            dateText_ = date.toString(modGlobal.DateFormat);
        }
        ExportDestination::WriteAll(
            out_, ToWindows1252(dateText_ + separator_ + TimeText(time.Time()) + values + LineEnd));
    }

private:
    // Samples recur at the same seconds of the day: each second's text is made once.
    const QString& TimeText(const QTime& time) {
        const int msecs = time.msecsSinceStartOfDay();
        // Only whole seconds have a place in the table; 10:00:00.500 is 36000500 ms, leaves 500
        // and is formatted each time.
        if (msecs % kMsecsPerSecond != 0) {
            oddTime_ = locale_.toString(time, timePattern_);
            return oddTime_;
        }
        // 10:00:00 is 36000000 ms and takes entry 36000; the last second of a day takes 86399, so
        // 86400 entries are enough. An empty entry means its text has not been made yet.
        QString& text = timeTexts_[static_cast<size_t>(msecs / kMsecsPerSecond)];
        if (text.isEmpty())
            text = locale_.toString(time, timePattern_);
        return text;
    }

    QIODevice& out_;
    QChar separator_;
    QLocale locale_;
    QString timePattern_;
    QDate shownDate_;
    QString dateText_;
    std::vector<QString> timeTexts_ = std::vector<QString>(kSecondsPerDay);
    QString oddTime_;
};

void WriteEventRows(RowWriter& writer, const LoggerRecord& record, OleDate from, OleDate to,
                    QProgressBar& bar) {
    const SeriesRecord& series = record.Series;
    const NumberFormat value(record.NumberFormat);
    const QString on = LangText(kOn);
    const QString off = LangText(kOff);
    ExportProgress progress(bar, series.EventCount);
    for (int32_t j = 0; j < series.EventCount; ++j) {
        // A false answer ends the rows here; those already written stay in the device.
        if (!progress.Step(j))
            return;
        const auto at = static_cast<size_t>(j);
        const OleDate time = series.EventTimes.at(at);
        if (time < from)
            continue;
        if (time > to)
            return;
        // Only this bit of the flags decides between the on and off texts; the others are ignored.
        const bool ignitionOn = (series.Events.at(at).Flags & kIgnitionOn) != 0;
        writer.Write(time, Tab + value(series.EventValues.at(at)) + Tab + (ignitionOn ? on : off));
    }
}

void WriteSampleRows(RowWriter& writer, const LoggerRecord& record, OleDate from, OleDate to,
                     QProgressBar& bar) {
    const std::vector<Column> columns = RowColumns(record);
    // Without columns no rows are written at all, not even dates and times.
    if (columns.empty())
        return;
    // The formats are made once, in the order of the columns, so formats[c] belongs to columns[c]
    // for every row.
    std::vector<NumberFormat> formats;
    for (const Column& column : columns)
        formats.emplace_back(column.Pattern);
    const SeriesValues::Channels held = HeldChannels(record);
    OleDate last(0.0);
    ExportProgress progress(bar, record.SampleCount);
    for (int32_t i = 0; i < record.SampleCount; ++i) {
        if (!progress.Step(i))
            return;
        const auto at = static_cast<size_t>(i);
        const OleDate time = record.Series.Times.at(at);
        // last changes only when a row is written, so samples before the period do not affect it.
        // Times of 10:00:00, 10:00:00 and 10:00:01 give two rows, with the values of the first
        // sample kept for the repeated time.
        if (time == last || time < from)
            continue;
        if (time > to)
            return;
        last = time;
        QString values;
        // Each value brings its own TAB, because Write joins the values directly to the time.
        for (size_t c = 0; c < columns.size(); ++c)
            values += Tab + formats[c](SeriesValues::Value(record.Series, held, at, columns[c].Channel));
        writer.Write(time, values);
    }
}

} // namespace

void WriteTextExportRows(QIODevice& out, const LoggerRecord& record, OleDate from, OleDate to,
                         QChar separator, QProgressBar& pgbWorks) {
    RowWriter writer(out, separator);
    if (record.LoggerVersion == LoggerType::V90)
        WriteEventRows(writer, record, from, to, pgbWorks);
    else
        WriteSampleRows(writer, record, from, to, pgbWorks);
}
