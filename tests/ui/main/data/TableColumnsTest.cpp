// The table view's column blocks with the real table fill, and files dropped
// on the legends.
#include "DataViewFixture.h"

#include "platform/widgets/FlexGrid.h"
#include "ui/works/FillLoggerTable.h"

#include <QLabel>
#include <QProgressBar>

namespace main_tests {
namespace {

class TableColumns : public DataViewTest {
protected:
    platform::FlexGrid& Grid() const { return Find<platform::FlexGrid>(QStringLiteral("mshLogger")); }
    // A record with its legend rows; its table legend boxes still clear.
    int16_t WithRows(const QString& id, float version = LoggerType::V41, int32_t channelSet = 0, int32_t count = 4) {
        const int16_t i = Sampled(id, version, channelSet, count);
        Window().CreateValue(i);
        return i;
    }
    // Goes through the legend, as a user's tick would, so the record needs its legend row first;
    // WithRows sees to that.
    void Tick(int16_t i, bool on) { TableLegend().setLoggerCheck(Record(i).TableRow, on); }
    // Every column as its data mark and its two header texts.
    std::vector<QString> Columns() const {
        std::vector<QString> columns;
        // Gives strings such as "mark|first header|second header". Comparing them finds columns
        // that were moved, lost or wrongly marked, but not changes in the cells below the headers.
        for (int32_t c = 0; c < Grid().Cols(); ++c)
            columns.push_back(QString::number(Grid().ColData(c)) + u'|' + Grid().TextMatrix(0, c) + u'|' +
                              Grid().TextMatrix(1, c));
        return columns;
    }
    // The block as the fill appends it, straight into the grid.
    void Fill(int16_t i, int32_t axle) {
        // The fill wants a label and a progress bar to report to; these are thrown away
        // afterwards.
        QLabel text;
        QProgressBar progress;
        FillLoggerTable(Grid(), i, axle, text, progress);
    }
};

// A V41 record takes three columns, with its index as the mark of the first. The untick has to
// bring back marks and headers exactly as they were before.
TEST_F(TableColumns, ATickAppendsThreeColumnsAndItsUntickRestoresTheEarlierOnes) {
    const int16_t a = WithRows(QStringLiteral("00000A"));
    const int16_t b = WithRows(QStringLiteral("00000B"), LoggerType::V41, 0, 6);
    Tick(a, true);
    const std::vector<QString> before = Columns();
    ASSERT_EQ(before.size(), 3u);
    Tick(b, true);
    ASSERT_EQ(Grid().Cols(), 6);
    EXPECT_EQ(Grid().ColData(3), b);
    // Two header rows plus the longest record: 6 samples against 4.
    EXPECT_EQ(Grid().Rows(), 2 + 6);
    EXPECT_EQ(runs.back().action, LoggerActionCode::FillTable);
    Tick(b, false);
    EXPECT_EQ(Columns(), before);
}

TEST_F(TableColumns, TakingOutTheMiddleBlockLeavesTheOthersInOrder) {
    const int16_t a = WithRows(QStringLiteral("00000A"));
    const int16_t b = WithRows(QStringLiteral("00000B"));
    const int16_t c = WithRows(QStringLiteral("00000C"));
    for (int16_t i : {a, b, c})
        Tick(i, true);
    std::vector<QString> expected = Columns();
    ASSERT_EQ(expected.size(), 9u);
    // The middle block covers columns 3 to 5. It is cut from the list taken before the untick, so
    // the last block is expected to move from column 6 to 3 with its marks and headers.
    expected.erase(expected.begin() + 3, expected.begin() + 6);
    Tick(b, false);
    EXPECT_EQ(Columns(), expected);
    EXPECT_EQ(Grid().ColData(0), a);
    EXPECT_EQ(Grid().ColData(3), c);
}

// Two blocks of one record stand side by side, the part block in columns 0 to 2 and the main block
// in 3 to 5. The main untick removes the first one from the left that bears the record's index,
// and the -2 in its second column does not protect it.
TEST_F(TableColumns, TheMainUntickTakesTheRecordsFirstBlockWhateverItsSecondColumnHolds) {
    const int16_t i = WithRows(QStringLiteral("000051"), LoggerType::V51, 0);
    Fill(i, 1); // a block of the first part, marked -2
    Tick(i, true);
    ASSERT_EQ(Grid().Cols(), 6);
    ASSERT_EQ(Grid().ColData(1), -2);
    Tick(i, false);
    ASSERT_EQ(Grid().Cols(), 3);
    EXPECT_EQ(Grid().ColData(0), i);
    EXPECT_EQ(Grid().ColData(1), 0) << "the main block stays";
}

// The two header rows must go as well, leaving a completely empty grid.
TEST_F(TableColumns, TheLastBlockTakenOutLeavesNoColumnAndNoRow) {
    const int16_t i = WithRows(QStringLiteral("00000A"));
    Tick(i, true);
    Tick(i, false);
    EXPECT_EQ(Grid().Cols(), 0);
    EXPECT_EQ(Grid().Rows(), 0);
}

// An unmarked column reads 0, the same as the index of the first record. Removing that record's
// block must therefore not stop at the unmarked columns inside the blocks further left.
TEST_F(TableColumns, UnmarkedColumnsOfOtherBlocksAreNeverTakenForRecordZeros) {
    const int16_t zero = WithRows(QStringLiteral("000000"));
    // Fillers that push the later records along: with indexes 1 to 3 used here, the V90 record
    // gets 4 and the last one 5.
    for (int k = 1; k <= 3; ++k)
        Sampled(QStringLiteral("00000%1").arg(k), LoggerType::V41, 0);
    const int16_t km = Sampled(QStringLiteral("000090"), LoggerType::V90, 0);
    // The reference is finished with before the next record is added, which might move the records
    // in memory.
    LoggerRecord& r = Record(km);
    r.Series.EventTimes = {r.Series.Times[0], r.Series.Times[1]};
    r.Series.EventValues = {12.5, 13};
    r.Series.Events = {{QStringLiteral("start"), 1, 0x80}, {QStringLiteral("stop"), 2, 0}};
    r.Series.EventCount = 2;
    const int16_t five = Sampled(QStringLiteral("000005"), LoggerType::V41, 0);
    ASSERT_EQ(five, 5);
    Fill(five, 0);
    Fill(km, 0);
    ASSERT_EQ(Grid().Cols(), 9);
    const std::vector<QString> others = Columns();
    Tick(zero, true);
    Tick(zero, false);
    EXPECT_EQ(Columns(), others);
}

// The grid is cut to two columns, fewer than a block needs, with the record's mark in the first.
// Looking for the block must stop at the last column and leave the grid as it is.
TEST_F(TableColumns, TheYUntickReadsNoColumnPastTheLast) {
    const int16_t i = WithRows(QStringLiteral("000051"), LoggerType::V51, 3);
    Grid().SetCols(2);
    Grid().SetColData(0, i);
    TableLegend().setLoggerYCheck(Record(i).TableRow, true);
    runs.clear();
    // Cut again, because the tick above may have appended columns.
    Grid().SetCols(2);
    TableLegend().setLoggerYCheck(Record(i).TableRow, false);
    EXPECT_EQ(Grid().Cols(), 2);
}

// Each drop makes one run that carries all three files together, whichever legend received it.
// View 4 must still be showing afterwards.
TEST_F(TableColumns, FilesDroppedOnEitherLegendOpenInOneRunWithoutAViewSwitch) {
    Window().FrameEnabled(4);
    const QStringList files{QStringLiteral("/a.mv2"), QStringLiteral("/b.mv2"), QStringLiteral("/c.mvl")};
    emit GraphLegend().DragNewFile(files);
    emit TableLegend().DragNewFile(files);
    ASSERT_EQ(runs.size(), 2u);
    for (const RunnerRun& run : runs) {
        EXPECT_EQ(run.action, LoggerActionCode::OpenFiles);
        EXPECT_EQ(run.files.size(), 3u);
        EXPECT_TRUE(run.toolbarEnabled);
    }
    EXPECT_EQ(Window().CurrentView(), 4);
}

} // namespace
} // namespace main_tests
