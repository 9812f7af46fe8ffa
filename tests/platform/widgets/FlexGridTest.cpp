/*
 * Drives one grid widget through resizing, column moves, row merging and scrolling, and reads the
 * result back through its getters. Most tests start with Fill, which gives each cell and column a
 * value naming its origin, so a misplaced or lost one shows at once. Row then gathers a whole row
 * for a single comparison.
 */
#include "platform/widgets/FlexGrid.h"

#include "WidgetApplication.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using platform::FlexGrid;

class FlexGridTest : public ::testing::Test {
protected:
    // Row r of every column as one list.
    std::vector<QString> Row(int32_t r) const {
        std::vector<QString> texts;
        for (int32_t c = 0; c < grid.Cols(); ++c)
            texts.push_back(grid.TextMatrix(r, c));
        return texts;
    }
    // Sizes must be set before the cells, because an index outside the grid throws. Cell (2, 1)
    // gets "2/1" and column 1 gets the data 101.
    void Fill(int32_t cols, int32_t rows) {
        grid.SetCols(cols);
        grid.SetRows(rows);
        for (int32_t c = 0; c < cols; ++c) {
            grid.SetColData(c, 100 + c);
            for (int32_t r = 0; r < rows; ++r)
                grid.SetTextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        }
    }

    // Members are built in declaration order, so this has to stay above the grid: a Qt widget
    // needs the application object to exist first.
    testing_support::ApplicationFirst application;
    FlexGrid grid;
};

TEST_F(FlexGridTest, RaisingKeepsCellsAndLoweringDropsTheLastRowsAndColumns) {
    Fill(2, 3);
    // Growing appends at the end: the old cells keep their text, and new ones start empty with
    // column data 0.
    grid.SetRows(5);
    grid.SetCols(3);
    EXPECT_EQ(Row(2), (std::vector<QString>{"2/0", "2/1", ""}));
    EXPECT_EQ(Row(4), (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(grid.ColData(2), 0);

    grid.SetRows(2);
    grid.SetCols(1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.TextMatrix(1, 0), "1/0");
    EXPECT_EQ(grid.ColData(0), 100);
    grid.SetRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 0), ""); // a dropped row comes back empty
}

TEST_F(FlexGridTest, AnIndexOutsideTheGridThrows) {
    Fill(2, 2);
    EXPECT_THROW(grid.TextMatrix(2, 0), std::out_of_range);
    EXPECT_THROW(grid.SetTextMatrix(0, 2, "x"), std::out_of_range);
    EXPECT_THROW(grid.SetColData(-1, 0), std::out_of_range);
    // The grid has two rows, so three fixed ones cannot fit.
    EXPECT_THROW(grid.SetFixedRows(3), std::out_of_range);
    EXPECT_THROW(grid.SetCols(-1), std::out_of_range);
}

// Data, alignment and cells travel with their column; the others keep their order.
TEST_F(FlexGridTest, MovingAColumnTakesItsCellsDataAndAlignment) {
    Fill(4, 2);
    grid.SetColAlignment(1, FlexGrid::AlignCenterCenter);
    // Taking column 1 out and putting it at 3 turns the order 0 1 2 3 into 0 2 3 1.
    grid.SetColPosition(1, 3);
    EXPECT_EQ(Row(0), (std::vector<QString>{"0/0", "0/2", "0/3", "0/1"}));
    EXPECT_EQ(grid.ColData(3), 101);
    EXPECT_EQ(grid.ColAlignment(3), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(1), FlexGrid::AlignGeneral);

    // Moving it the other way, from 3 to 0, gives 1 0 2 3.
    grid.SetColPosition(3, 0);
    EXPECT_EQ(Row(1), (std::vector<QString>{"1/1", "1/0", "1/2", "1/3"}));
    EXPECT_EQ(grid.ColData(0), 101);
}

TEST_F(FlexGridTest, EqualNeighboursOfAFlaggedRowShowAsOne) {
    grid.SetCols(5);
    grid.SetRows(2);
    // Row 0 becomes A A A B B and row 1 becomes A A A A A.
    for (int32_t c = 0; c < 5; ++c) {
        grid.SetTextMatrix(0, c, c < 3 ? "A" : "B");
        grid.SetTextMatrix(1, c, "A");
    }
    EXPECT_EQ(grid.MergedSpan(0, 1), std::make_pair(1, 1)); // mode 0 merges nothing
    grid.SetMergeCells(FlexGrid::MergeRestrictRows);
    EXPECT_EQ(grid.MergedSpan(0, 1), std::make_pair(1, 1)); // row not flagged
    grid.SetMergeRow(0, true);
    // The pair holds the first and last column of the run, both included.
    EXPECT_EQ(grid.MergedSpan(0, 1), std::make_pair(0, 2));
    EXPECT_EQ(grid.MergedSpan(0, 4), std::make_pair(3, 4));
    // Row 1 has equal neighbours too, but the flag was set for row 0 alone.
    EXPECT_EQ(grid.MergedSpan(1, 4), std::make_pair(4, 4));
}

TEST_F(FlexGridTest, FixedRowsStayInViewWhileTheOthersScroll) {
    Fill(2, 200);
    grid.SetFixedRows(2);
    grid.resize(300, 200);
    grid.show();
    EXPECT_EQ(grid.TopRow(), 2);
    grid.SetTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    grid.SetTopRow(0); // a fixed row is always in view: the scrolling part starts at its first row
    EXPECT_EQ(grid.TopRow(), 2);
    grid.repaint(); // paints merged and plain rows without touching a missing cell
}

} // namespace
