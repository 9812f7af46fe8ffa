/*
 * Fills a grid with blocks of three or six columns from logger records and compares titles, cell
 * texts, column marks and progress. Each test prepares records in the global table and calls the
 * fill, which appends a block to the right of those already there. The grid, the status label and
 * the bar belong to the fixture, so several fills in one test build on each other.
 */
#include "WidgetApplication.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "platform/Clock.h"
#include "platform/widgets/FlexGrid.h"
#include "ui/works/FillLoggerTable.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// 14 May 2024 10:00:00 and a step of one minute.
OleDate Minute(int k) {
    // The offset is added to the time of day alone, so the date stays fixed.
    return OleDate::FromDateTime(QDate(2024, 5, 14), QTime(10, 0).addSecs(60 * k));
}

class FillTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records are kept in global state, so it is emptied before and after each test; otherwise
        // indexes and names would depend on the test order.
        modGlobal = GlobalState{};
        modGlobal.LanguageBase = LanguageBases::English;
        modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    // A record in use with samples at one-minute steps.
    LoggerRecord& Record(float type, int32_t channelSet, std::vector<double> values, int samples) {
        // The name carries the table's size before the record is added, so the first record is
        // 7A0000 and the third 7A0002.
        const int16_t index = AddLogger(QStringLiteral("7A00%1").arg(modGlobal.Loggers.size(), 2, 10, QChar(u'0')));
        LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(index)];
        r.Source = RecordSource::SourceFile;
        r.LoggerVersion = type;
        r.ChannelSet = channelSet;
        r.NumberFormat = QStringLiteral("0.0");
        r.Unit = QStringLiteral("°C");
        // The count is given apart from the values, because a two-channel record holds two values
        // per sample, one channel after the other.
        r.SampleCount = samples;
        for (int k = 0; k < samples; ++k)
            r.Series.Times.push_back(Minute(k));
        r.Series.Values = std::move(values);
        return r;
    }
    void Fill(int16_t index, int32_t axle) { FillLoggerTable(grid, index, axle, status, bar); }
    std::vector<QString> Row(int32_t row, int32_t from = 0) const {
        std::vector<QString> texts;
        for (int32_t c = from; c < grid.Cols(); ++c)
            texts.push_back(grid.TextMatrix(row, c));
        return texts;
    }
    std::vector<int32_t> Marks() const {
        std::vector<int32_t> marks;
        for (int32_t c = 0; c < grid.Cols(); ++c)
            marks.push_back(grid.ColData(c));
        return marks;
    }

    // Members are built in this order and destroyed in reverse: the application has to exist
    // before the grid, label and bar, and must outlive them.
    testing_support::ApplicationFirst application;
    // The German locale gives decimal commas while the language set above gives English titles, so
    // the two settings are checked independently.
    ScopedLocale locale{QLocale(QLocale::German, QLocale::Germany)};
    platform::VirtualClock clock;
    // Installs the clock declared just before it, which therefore has to outlive this member.
    platform::ScopedClock useClock{clock};
    platform::FlexGrid grid;
    QLabel status;
    QProgressBar bar;
};

using Texts = std::vector<QString>;

TEST_F(FillTest, TheBlockGetsItsTitlesAndMarksByAxle) {
    struct Case {
        int32_t axle;
        std::vector<int32_t> marks;
        QString valueTitle;
        QString value;
    } const cases[] = {
        {0, {0, 0, -1}, QStringLiteral("°C "), QStringLiteral("40,0")},
        {1, {0, -2, -1}, QStringLiteral("%"), QStringLiteral("12,5")},
        {2, {0, -3, -1}, QStringLiteral("°C "), QStringLiteral("40,0")},
    };
    // Two samples of two channels: 12.5 and 13.0 belong to the first, 40.0 and 41.0 to the second.
    // Axle 1 picks the first channel, axles 0 and 2 the second.
    LoggerRecord& r = Record(5.2f, 3, {12.5, 40.0, 13.0, 41.0}, 2);
    r.LoggerName = QStringLiteral("Keller");
    for (const Case& c : cases) {
        // Removing the columns makes each case start its block at column 0 again.
        grid.SetCols(0);
        Fill(0, c.axle);
        EXPECT_EQ(Marks(), c.marks) << c.axle;
        EXPECT_EQ(Row(0), Texts(3, QStringLiteral("Logger: Keller (7A0000)"))) << c.axle;
        EXPECT_EQ(Row(1), (Texts{"Date:", "Time:", c.valueTitle})) << c.axle;
        EXPECT_EQ(Row(2), (Texts{"14.05.2024", "10:00:00", c.value})) << c.axle;
        EXPECT_EQ(grid.ColAlignment(2), platform::FlexGrid::AlignCenterCenter);
    }
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.Rows(), 4);
    // The logger title is written into all three cells of row 0, and these equal texts merge into
    // one span from column 0 to 2.
    EXPECT_EQ(grid.MergedSpan(0, 1), std::make_pair(0, 2));
    EXPECT_EQ(status.text(), QStringLiteral("7A0000 is loading, please wait..."));
    EXPECT_EQ(bar.value(), 100);
}

TEST_F(FillTest, AKmLoggerShowsItsEventsInSixColumns) {
    LoggerRecord& r = Record(9.0f, 0, {}, 3);
    r.Series.EventCount = 2;
    r.Series.EventTimes = {Minute(1), Minute(2)};
    r.Series.EventValues = {12.25, 13.0};
    // The first flag byte is B1 in hex. It shows On and 48, which is hex 30 alone, so neither its
    // top bit nor its lowest bit enters the event number. The second, hex 70, shows Off and 112.
    r.Series.Events = {{QString(), 4, 0x80 | 0x30 | 0x01}, {QString(), 250, 0x70}};
    Fill(0, 0);
    EXPECT_EQ(Marks(), (std::vector<int32_t>{0, 0, -1, 0, 0, 0}));
    EXPECT_EQ(Row(1), (Texts{"Date:", "Time:", "°C", "Ignition", "Driver:", "Event:"}));
    EXPECT_EQ(Row(2), (Texts{"14.05.2024", "10:01:00", "12,3", "On", "4", "48"}));
    EXPECT_EQ(Row(3), (Texts{"14.05.2024", "10:02:00", "13,0", "Off", "250", "112"}));
    EXPECT_EQ(grid.Rows(), 4); // by the events, not the samples
}

TEST_F(FillTest, TheEventsOfATemperatureEventLoggerShowTheirNamesOrCodes) {
    LoggerRecord& r = Record(4.5f, 3, {20.0, 21.0}, 2);
    r.Series.EventCount = 3;
    r.Series.EventTimes = {Minute(0), Minute(5), Minute(9)};
    // Names are trimmed, and one that is blank after that gives way to its code, here 17.
    r.Series.Events = {{QStringLiteral(" Door "), 3, 0}, {QStringLiteral("  "), 17, 0}, {QStringLiteral("Lid"), 4, 0}};
    Fill(0, 2);
    EXPECT_EQ(Row(0, 0)[0], QStringLiteral("Logger: 7A0000, Events"));
    EXPECT_EQ(Row(1), (Texts{"Date:", "Time:", ""}));
    EXPECT_EQ(Row(2), (Texts{"14.05.2024", "10:00:00", "Door"}));
    EXPECT_EQ(Row(3), (Texts{"14.05.2024", "10:05:00", "17"}));
    EXPECT_EQ(Row(4), (Texts{"14.05.2024", "10:09:00", "Lid"}));

    // The channel set is 3, as with the two-channel records above, yet the values are read one per
    // sample: the second row shows 21.0. The new block starts at column 3.
    Fill(0, 1); // the samples, held as one channel
    EXPECT_EQ(Row(0, 3)[0], QStringLiteral("Logger: 7A0000, Data"));
    EXPECT_EQ(Row(3, 3), (Texts{"14.05.2024", "10:01:00", "21,0"}));
    // Axle 0 still adds a third block at column 6, but its cells below the titles stay empty.
    Fill(0, 0); // titles, no rows
    EXPECT_EQ(Row(2, 6), (Texts{"", "", ""}));
}

TEST_F(FillTest, BothChannelsOfAHumidityLoggerTakeTheirOwnFormats) {
    // The first channel is shown without decimals, 55.5 as 56, the second with one. Halves go away
    // from zero here: 21.25 gives 21,3 and -3.05 gives -3,1.
    Record(5.1f, 3, {55.5, 21.25, 60.4, -3.05}, 2);
    Fill(0, 1);
    Fill(0, 2);
    EXPECT_EQ(Row(2), (Texts{"14.05.2024", "10:00:00", "56", "14.05.2024", "10:00:00", "21,3"}));
    EXPECT_EQ(Row(3), (Texts{"14.05.2024", "10:01:00", "60", "14.05.2024", "10:01:00", "-3,1"}));
}

TEST_F(FillTest, AFieldLoggerClosesUpRepeatedTimesButKeepsTheRowsItFound) {
    LoggerRecord& r = Record(8.3f, 3, {1, 10, 2, 20, 3, 30, 4, 40, 5, 50}, 5);
    // Of samples with the same time the first is kept: the second channel's 10 and 30 appear, 20
    // and 40 do not. Five samples become three rows, and with two title rows the grid ends at
    // five.
    r.Series.Times = {Minute(0), Minute(0), Minute(1), Minute(1), Minute(2)};
    Fill(0, 2);
    EXPECT_EQ(Row(1), (Texts{"Date:", "Time:", "kA/m "}));
    EXPECT_EQ(Row(2), (Texts{"14.05.2024", "10:00:00", "10,0"}));
    EXPECT_EQ(Row(3), (Texts{"14.05.2024", "10:01:00", "30,0"}));
    EXPECT_EQ(Row(4), (Texts{"14.05.2024", "10:02:00", "50,0"}));
    EXPECT_EQ(grid.Rows(), 5);

    // A grid longer than the block keeps its rows.
    grid.SetCols(0);
    grid.SetRows(9);
    Fill(0, 1);
    EXPECT_EQ(grid.Rows(), 9);
    EXPECT_EQ(Row(4), (Texts{"14.05.2024", "10:02:00", "5,0"}));
}

TEST_F(FillTest, CancelKeepsTheRowsWrittenSoFar) {
    Record(4.1f, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
    // Three title columns, then one pass per row: cancel before row 4.
    clock.OnProcessEvents([this] {
        // The eighth dispatch belongs to the fifth data row, so the flag is seen before that row
        // is written.
        if (clock.EventDispatches() == 3 + 5)
            modGlobal.CancelFlag = true;
    });
    Fill(0, 0);
    EXPECT_EQ(Row(5), (Texts{"14.05.2024", "10:03:00", "4,0"}));
    EXPECT_EQ(Row(6), (Texts{"", "", ""}));
    // Row 11 is the last of two title rows and ten samples: the grid got its full size before the
    // cancel, and the unwritten rows remain blank.
    EXPECT_EQ(Row(11), (Texts{"", "", ""}));
    // Four of ten rows were written; cancelling does not push the bar to its end.
    EXPECT_EQ(bar.value(), 40);
}

TEST_F(FillTest, ProgressCountsTheRowsOfTheBlock) {
    LoggerRecord& events = Record(4.5f, 3, {}, 0); // events but no samples
    events.Series.EventCount = 2;
    events.Series.EventTimes = {Minute(0), Minute(1)};
    events.Series.Events = {{QStringLiteral("A"), 1, 0}, {QStringLiteral("B"), 2, 0}};
    Fill(0, 2);
    // With a sample count of 0 the bar can only reach its end if progress is measured against the
    // two events.
    EXPECT_EQ(bar.value(), 100);
    Record(4.1f, 0, {}, 0);
    Fill(1, 0);
    // A block without rows leaves the bar at 0, although its three columns are still added.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(grid.Cols(), 6);
}

TEST_F(FillTest, AnIndexNamingNoRecordInUseChangesNothing) {
    Record(4.1f, 0, {1}, 1);
    AddLogger(QStringLiteral("7A0099"));
    RemoveLogger(0); // record 0 is free now, record 1 is allocated
    // One index lies below the table, one names the freed record and one lies past the end.
    for (int16_t index : {int16_t(-1), int16_t(0), int16_t(5)})
        Fill(index, 0);
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_EQ(grid.Rows(), 0);
}

// The main window takes a block out by moving it to the end, last column first,
// and cutting the count.
TEST_F(FillTest, BlocksLeftAfterOneIsCutKeepTheirTextsAndMarks) {
    for (double v : {1.0, 2.0, 3.0})
        Record(4.1f, 0, {v}, 1);
    for (int16_t i = 0; i < 3; ++i)
        Fill(i, 0);
    const int32_t start = 3, width = 3;
    // Counting down from the block's last column leaves the columns still to be moved in place.
    // With nine columns, 5 goes to 8, 4 to 7 and 3 to 6, and the block arrives at the end in its
    // old order.
    for (int32_t k = 0; k < width; ++k)
        grid.SetColPosition(start + width - 1 - k, grid.Cols() - 1 - k);
    grid.SetCols(grid.Cols() - width);
    // A block's first mark is its record's index. The block that moved up keeps its 2, so marks
    // travel with their columns and are not renumbered by position.
    EXPECT_EQ(Marks(), (std::vector<int32_t>{0, 0, -1, 2, 0, -1}));
    EXPECT_EQ(Row(2), (Texts{"14.05.2024", "10:00:00", "1,0", "14.05.2024", "10:00:00", "3,0"}));
    EXPECT_EQ(Row(0)[3], QStringLiteral("Logger: 7A0002"));
}

} // namespace
