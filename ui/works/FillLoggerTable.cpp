/*
 * Appends one record's block of columns to the right of the grid and fills it row by row.
 * FillLoggerTable picks the row count and width by logger version, sets titles and column marks,
 * then lets a BlockFill write each sample or event. BlockFill chooses the cell layout from the
 * channel set, the version and the axle. It also keeps a running offset for 8.3, whose repeated
 * samples take no row, and the surplus rows are cut at the end. Pending events are dispatched
 * during the fill, and the cancel flag is read before each row.
 */
#include "FillLoggerTable.h"

#include "WorkStatusCaptions.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/SeriesValues.h"
#include "data/ConvProgress.h"
#include "data/NumberFormat.h"
#include "platform/Clock.h"
#include "platform/widgets/FlexGrid.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <stdexcept>

namespace {

// String ids of the titles and texts.
constexpr int32_t kLogger = 128;
constexpr int32_t kTime = 129;
constexpr int32_t kDegrees = 131;
constexpr int32_t kDate = 235;
constexpr int32_t kPercent = 251;
constexpr int32_t kAcceleration = 269;
constexpr int32_t kTemperaturePart = 276;
constexpr int32_t kAccelerationPart = 277;
constexpr int32_t kData = 353;
constexpr int32_t kEvents = 354;
constexpr int32_t kIgnition = 378;
constexpr int32_t kOn = 379;
constexpr int32_t kOff = 380;
constexpr int32_t kDriver = 381;
constexpr int32_t kEvent = 382;
constexpr int32_t kFieldFirst = 412;
constexpr int32_t kFieldSecond = 413;

constexpr int32_t kTitleRow = 0;
constexpr int32_t kColumnTitleRow = 1;
constexpr int32_t kFirstDataRow = 2;
constexpr int32_t kHeaderRows = 2;
constexpr int32_t kBlockWidth = 3;
constexpr int32_t kKmBlockWidth = 6;
// Column marks are negative, so they cannot be confused with a record index, which is at least 0.
constexpr int32_t kMarkFirstPart = -2;
constexpr int32_t kMarkSecondPart = -3;
constexpr int32_t kMarkValueColumn = -1;
constexpr int16_t kIgnitionOn = 0x80;
constexpr int16_t kEventBits = 0x70;

// An exact comparison without tolerance: the version must hold the same nearest float as the
// literal, for example 8.3f.
bool Is(const LoggerRecord& record, float type) {
    return record.LoggerVersion == type;
}

// How one fill writes its rows.
class BlockFill {
public:
    // Locale and time pattern are fetched once, so every time in the block is formatted alike;
    // PackedRow relies on this when it compares a cell's text with a new time. The grid and the
    // record are held by reference and must outlive the object.
    BlockFill(platform::FlexGrid& grid, const LoggerRecord& record, int32_t axle, int32_t c0)
        : grid_(grid), record_(record), axle_(axle), c0_(c0), locale_(LocaleService::Current()),
          timePattern_(LocaleService::LongTimePattern()), value_(record.NumberFormat),
          whole_(QStringLiteral("0")), oneDecimal_(QStringLiteral("0.0")) {}

    void Row(int32_t i);
    // The 8.3 rows close up; what is left of the offset afterwards.
    int32_t Offset() const { return offset_; }

private:
    // column counts from the block's first column, not from the grid's.
    void Write(int32_t row, int32_t column, const QString& text) { grid_.SetTextMatrix(row, c0_ + column, text); }
    void WriteTime(int32_t row, OleDate time) {
        Write(row, 0, time.Date().toString(modGlobal.DateFormat));
        Write(row, 1, TimeText(time));
    }
    QString TimeText(OleDate time) const { return locale_.toString(time.Time(), timePattern_); }
    double Channel(int32_t i, int32_t channel) const {
        return SeriesValues::Value(record_.Series, record_.ChannelSet, static_cast<size_t>(i), channel);
    }
    // at() throws when the series holds fewer times than the row count promises.
    OleDate Time(int32_t i) const { return record_.Series.Times.at(static_cast<size_t>(i)); }
    void KmEventRow(int32_t i);
    void TwoChannelRow(int32_t i);
    void PackedRow(int32_t i, int32_t channel);

    platform::FlexGrid& grid_;
    const LoggerRecord& record_;
    int32_t axle_;
    int32_t c0_;
    QLocale locale_;
    QString timePattern_;
    NumberFormat value_;
    NumberFormat whole_;      // the humidity channel of 5.1
    NumberFormat oneDecimal_; // its temperature channel
    int32_t offset_ = 0;
};

// Records without both channels have one layout, apart from 9.0 with its six columns; the axle
// matters only for the others.
void BlockFill::Row(int32_t i) {
    const int32_t row = kFirstDataRow + i;
    if (record_.ChannelSet != SeriesValues::BothChannels) {
        if (Is(record_, 9.0f)) {
            KmEventRow(i);
            return;
        }
        WriteTime(row, Time(i));
        Write(row, 2, value_(Channel(i, 0)));
        return;
    }
    TwoChannelRow(i);
}

void BlockFill::KmEventRow(int32_t i) {
    const int32_t row = kFirstDataRow + i;
    const auto at = static_cast<size_t>(i);
    const EventRecord& event = record_.Series.Events.at(at);
    WriteTime(row, record_.Series.EventTimes.at(at));
    Write(row, 2, value_(record_.Series.EventValues.at(at)));
    // Flags carries two things: bit 7 is the ignition, bits 4 to 6 the event, shown unshifted.
    // Flags 0xB0 gives on and 48.
    Write(row, 3, LangText((event.Flags & kIgnitionOn) != 0 ? kOn : kOff));
    Write(row, 4, QString::number(event.Code));
    Write(row, 5, QString::number(event.Flags & kEventBits));
}

void BlockFill::TwoChannelRow(int32_t i) {
    const int32_t row = kFirstDataRow + i;
    // Any axle but 1 reads the second channel, axle 0 included.
    const int32_t channel = axle_ == 1 ? 0 : 1;
    if (Is(record_, 4.5f)) {
        if (axle_ == 1) {
            // The samples of 4.5 are held as one channel; its events are the second part.
            WriteTime(row, Time(i));
            Write(row, 2, value_(SeriesValues::Value(record_.Series, 0, static_cast<size_t>(i), 0)));
        } else if (axle_ == 2) {
            const auto at = static_cast<size_t>(i);
            const EventRecord& event = record_.Series.Events.at(at);
            WriteTime(row, record_.Series.EventTimes.at(at));
            const QString name = event.Name.trimmed();
            // A name of blanks only counts as empty and falls back to the event's code.
            Write(row, 2, name.isEmpty() ? QString::number(event.Code) : name);
        }
    } else if (Is(record_, 5.1f)) {
        WriteTime(row, Time(i));
        Write(row, 2, channel == 0 ? whole_(Channel(i, 0)) : oneDecimal_(Channel(i, 1)));
    } else if (Is(record_, 5.2f) || Is(record_, 5.3f) || Is(record_, 6.2f)) {
        WriteTime(row, Time(i));
        Write(row, 2, value_(Channel(i, channel)));
    } else if (Is(record_, 6.1f)) {
        WriteTime(row, Time(i));
        // With axle 0 the row gets its date and time but no value.
        if (axle_ != 0)
            Write(row, 2, value_(Channel(i, channel)));
    } else if (Is(record_, 8.3f)) {
        PackedRow(i, channel);
    }
}

// A sample that repeats the time of the row written before it gives no row.
void BlockFill::PackedRow(int32_t i, int32_t channel) {
    const OleDate time = Time(i);
    // The row above is found through the offset. If samples 0 and 1 share a time, sample 1 reads
    // row 1 + 1 + 0 = 2, matches, and the offset becomes -1. Sample 2 then compares with row 1 + 2
    // - 1 = 2 again and is written to row 2 + 2 - 1 = 3, directly below.
    if (i > 0 && grid_.TextMatrix(kColumnTitleRow + i + offset_, c0_ + 1) == TimeText(time)) {
        --offset_;
        return;
    }
    const int32_t row = kFirstDataRow + i + offset_;
    WriteTime(row, time);
    Write(row, 2, value_(Channel(i, channel)));
}

QString BlockTitle(const LoggerRecord& record) {
    if (record.LoggerName.isEmpty())
        return LangText(kLogger) + u' ' + record.LoggerID;
    return LangText(kLogger) + u' ' + record.LoggerName + QStringLiteral(" (") + record.LoggerID + u')';
}

// The title of the value column; nullopt where it stays empty.
std::optional<QString> ValueTitle(const LoggerRecord& record, int32_t axle) {
    // Axle 0 takes the titles of the second part, so 4.5 has no value title unless the axle is 1.
    const bool first = axle == 1;
    if (Is(record, 4.5f))
        return first ? std::optional(record.Unit) : std::nullopt;
    if (Is(record, 5.1f) || Is(record, 5.2f) || Is(record, 5.3f))
        return first ? LangText(kPercent) : LangText(kDegrees) + u' ';
    if (Is(record, 6.2f))
        return first ? LangText(kDegrees) : LangText(kAcceleration) + u' ';
    if (Is(record, 8.3f))
        return first ? LangText(kFieldFirst) : LangText(kFieldSecond) + u' ';
    return record.Unit;
}

} // namespace

void FillLoggerTable(platform::FlexGrid& grid, int16_t Index, int32_t Axle, QLabel& lblText,
                     QProgressBar& pgbWorks) {
    if (Index < 0 || static_cast<size_t>(Index) >= modGlobal.Loggers.size())
        return;
    const LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(Index)];
    if (record.Source == RecordSource::SourceFree)
        return;

    QString title = BlockTitle(record);
    // The index of the last row to fill, not a count: an empty record gives -1, so the block gets
    // its titles and no data rows.
    int32_t last = record.SampleCount - 1;
    int32_t width = kBlockWidth;
    if (Is(record, 4.5f)) {
        if (Axle == 1) {
            title += QStringLiteral(", ") + LangText(kData);
        } else if (Axle == 2) {
            last = record.Series.EventCount - 1;
            title += QStringLiteral(", ") + LangText(kEvents);
        }
    } else if (Is(record, 6.1f)) {
        if (Axle == 1)
            title += LangText(kTemperaturePart);
        else if (Axle == 2)
            title += LangText(kAccelerationPart);
    } else if (Is(record, 9.0f)) {
        // Rows of 9.0 are events, so the event count replaces the sample count, and three more
        // columns hold ignition, driver and event.
        last = record.Series.EventCount - 1;
        width = kKmBlockWidth;
    }

    // The old column count is the index of the first new column, so it must be read before the
    // grid is widened.
    const int32_t c0 = grid.Cols();
    try {
        grid.SetCols(c0 + width);
    } catch (const std::exception&) {
        // The cells below then report the missing columns.
    }
    // The grid's last data index before this block, the inverse of last + 3 below: 12 rows are two
    // header rows and data indexes 0 to 9. It is needed at the end, when rows are cut.
    const int32_t lastRowBefore = grid.Rows() - 3;
    // The grid only grows here, because blocks to the left may have more rows than this one.
    if (grid.Rows() < last + 3)
        grid.SetRows(last + 3);
    grid.SetMergeCells(platform::FlexGrid::MergeRestrictRows);
    grid.SetMergeRow(kTitleRow, true);
    grid.SetFixedRows(kHeaderRows);
    for (int32_t k = 0; k < width; ++k) {
        // Each column of the block gets the same title, as the merged row joins neighbouring cells
        // of equal text into one.
        grid.SetTextMatrix(kTitleRow, c0 + k, title);
        platform::CurrentClock().ProcessEvents();
        grid.SetColAlignment(c0 + k, platform::FlexGrid::AlignCenterCenter);
    }
    grid.SetTextMatrix(kColumnTitleRow, c0, LangText(kDate));
    grid.SetTextMatrix(kColumnTitleRow, c0 + 1, LangText(kTime));
    grid.SetColData(c0, Index);
    // Axle 0 sets no mark in this column, which tells a whole record from a part.
    if (Axle == 1)
        grid.SetColData(c0 + 1, kMarkFirstPart);
    else if (Axle == 2)
        grid.SetColData(c0 + 1, kMarkSecondPart);
    grid.SetColData(c0 + 2, kMarkValueColumn);
    if (const std::optional<QString> valueTitle = ValueTitle(record, Axle))
        grid.SetTextMatrix(kColumnTitleRow, c0 + 2, *valueTitle);
    if (Is(record, 9.0f)) {
        grid.SetTextMatrix(kColumnTitleRow, c0 + 3, LangText(kIgnition));
        grid.SetTextMatrix(kColumnTitleRow, c0 + 4, LangText(kDriver));
        grid.SetTextMatrix(kColumnTitleRow, c0 + 5, LangText(kEvent));
    }

    // Progress counts the block's rows; events run between rows only when
    // the percent changes, Cancel is looked at before every row.
    lblText.setText(LoadingCaption(record.LoggerID));
    pgbWorks.setValue(0);
    const int32_t rows = last + 1;
    // No percent is -1, so events are dispatched before the first row as well.
    int shown = -1;
    BlockFill fill(grid, record, Axle, c0);
    for (int32_t i = 0; i <= last; ++i) {
        // Counts the row about to be written, so the bar ends at 100 with the last row: of four
        // rows the first shows 25.
        const int percent = ConvPercent(rows, i + 1);
        if (percent != shown) {
            platform::CurrentClock().ProcessEvents();
            shown = percent;
        }
        // Read after the events, so a click taken just above stops the fill before this row is
        // written.
        if (modGlobal.CancelFlag)
            break;
        pgbWorks.setValue(percent);
        fill.Row(i);
    }

    // Repeated 8.3 samples leave empty rows at the bottom. With last 9 and offset -2 the block
    // ends at index 7 and needs 10 rows; if the grid had 20 rows before, lastRowBefore is 17 and
    // all 20 stay, as an earlier block may use them. After Cancel the offset counts only the
    // repeats met so far.
    if (Is(record, 8.3f) && fill.Offset() < 0) {
        last = std::max(last + fill.Offset(), lastRowBefore);
        if (grid.Rows() > last + 3)
            grid.SetRows(last + 3);
    }
}
