/*
 * Checks threshold lines, curve separators and colour changes in three ways: by the records in the
 * module, by the pixels of a grabbed picture and by the number of repaints. A threshold is stored
 * as a set of two points among the data sets, so it shares their ids, axes and ranges. Where
 * repaints are counted, the picture is grabbed first and Take then empties the counter, so that
 * only the call under test is measured.
 */
#include "ControlFixture.h"

#include <QSignalSpy>

using namespace graph;
using graph_test::ControlTest;
using graph_test::PaintCounter;

namespace {

// OLE colours keep blue in the high byte, the reverse of QRgb, so picture comparisons go through
// ColourOf.
constexpr OleColor kLineColour = 0xFF0000; // blue

class Thresholds : public ControlTest {
protected:
    // The id must exist, as the result of FindSet is used unchecked.
    const SetRecord& Set(int32_t id) const { return *FindSet(Module(), id); }
    // Pixels of the colour in each row of the picture.
    static std::vector<int> RowCounts(const QImage& image, const QColor& colour) {
        // A horizontal line piles its pixels up in one row, which is how the dashed line is found
        // below.
        std::vector<int> rows(static_cast<size_t>(image.height()), 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                rows[static_cast<size_t>(y)] += image.pixelColor(x, y) == colour;
        return rows;
    }
};

// Bit 1 shows the line and bit 2 puts it on the right axis, so 3 is both and 2 is a hidden line on
// the right axis.
TEST_F(Thresholds, TheVisibleBitsChooseShowingAndAxis) {
    struct Case {
        int visible;
        bool shown, rightAxis;
    };
    for (const Case c :
         {Case{3, true, true}, Case{2, false, true}, Case{1, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(c.visible);
        // Starts each case from fresh module state, or the axes and ranges of the case before
        // would carry over.
        Module() = GraphModule();
        const int32_t data = AddSet({10, 20, 30});
        const int32_t id = control->AddTreshold(kLineColour, c.visible, true, 55.5);
        EXPECT_EQ(id, data + 1);
        const SetRecord& line = Set(id);
        EXPECT_EQ(line.Visible, c.shown);
        EXPECT_EQ(line.RightAxis, c.rightAxis);
        // A hidden line counts too: with 2 nothing is drawn, yet the right axis is in use.
        EXPECT_EQ(control->RightAxisUsed(), c.rightAxis);
        EXPECT_TRUE(line.IsThreshold);
        EXPECT_TRUE(line.BigPoints);
        EXPECT_FALSE(line.AlwaysBigPoints);
        EXPECT_TRUE(line.Caption.isEmpty());
        EXPECT_EQ(line.setScaleValue, 90);
        EXPECT_EQ(line.setRound, 0);
        ASSERT_EQ(line.Count, 2);
        EXPECT_EQ(*line.Values, (std::vector<double>{55.5, 55.5}));
        // The line spans the data's time range, which its own times do not widen.
        EXPECT_EQ(*line.Dates, (std::vector<double>{kDay, kDay + 2.0 / 24}));
        EXPECT_EQ(Module().FullRange.Xmin, kDay);
        EXPECT_EQ(Module().FullRange.Xmax, kDay + 2.0 / 24);
        // Its value belongs to its axis's range.
        const GraphRange& view = Module().ViewRange;
        // The data end at 30, so only the threshold can lift Ymax above 55.5. That is expected for
        // 0 as well, where the line is hidden.
        EXPECT_EQ(view.Ymax > 55.5, !c.rightAxis);
        if (c.rightAxis)
            EXPECT_GE(view.Y2max, 55.5);
    }
}

// HasSets looks past thresholds, but ids do not: threshold, data set and threshold get consecutive
// numbers.
TEST_F(Thresholds, AThresholdAloneLeavesTheControlWithoutSetsOfItsOwnAndIdsContinue) {
    EXPECT_FALSE(control->HasSets());
    const int32_t first = control->AddTreshold(kLineColour, 1, false, 5);
    EXPECT_FALSE(control->HasSets());
    const int32_t data = AddSet({1, 2});
    EXPECT_TRUE(control->HasSets());
    EXPECT_EQ(control->AddTreshold(kLineColour, 1, false, 6), data + 1);
    EXPECT_EQ(data, first + 1);
    EXPECT_TRUE(control->HasSets());
}

TEST_F(Thresholds, AVisibleLineIsDrawnDashedAndAnInvisibleOneNotAtAll) {
    AddSet({0, 100, 50});
    control->AddTreshold(kLineColour, 1, false, 70);
    const int32_t hidden = control->AddTreshold(0x00FFFF, 0, false, 30);
    const QImage chart = Grab();
    const std::vector<int> rows = RowCounts(chart, ColourOf(kLineColour));
    const auto row = std::max_element(rows.begin(), rows.end());
    const int y = static_cast<int>(row - rows.begin());
    const PlotRectangle plot = Module().PlotRect;
    // The dashes leave gaps, so a third of the plot's width is asked for, not all of it.
    EXPECT_GT(*row, (plot.right - plot.left) / 3);
    // Counts each change from line colour to another colour along the row. A solid line would give
    // only a few, where it ends or the curve crosses it.
    int gaps = 0;
    for (int x = plot.left + 2; x < plot.right; ++x)
        gaps += chart.pixelColor(x - 1, y) == ColourOf(kLineColour) &&
                chart.pixelColor(x, y) != ColourOf(kLineColour);
    EXPECT_GT(gaps, 10) << "the line is not dashed";
    const std::vector<int> hiddenRows = RowCounts(chart, ColourOf(Set(hidden).Color));
    EXPECT_EQ(std::accumulate(hiddenRows.begin(), hiddenRows.end(), 0), 0);
}

TEST_F(Thresholds, ASeparatorCutsTheCurveAtItsIndexWithoutARepaint) {
    control->setServeTips(true);
    const int32_t id = AddSet({0, 10, 20, 30, 40, 50});
    Grab();
    PaintCounter paints(control.get());
    paints.Take();
    // No set has id 99, yet the separator is stored: the result is the new length of the list.
    EXPECT_EQ(control->AddSeparate(99, 3), 1);
    EXPECT_EQ(control->AddSeparate(id, 3), 2);
    EXPECT_EQ(paints.Take(), 0);
    ASSERT_EQ(Module().SeparatorList.size(), 2u);
    EXPECT_EQ(Module().SeparatorList[1].setID, id);
    EXPECT_EQ(Module().SeparatorList[1].Index, 3);

    const QImage chart = Grab();
    // The curve is straight between neighbouring points, so the pixel halfway must have its colour
    // if that segment is drawn.
    const auto midpoint = [&](int32_t from) { return (PixelOf(id, from) + PixelOf(id, from + 1)) / 2; };
    const QColor colour = ColourOf(Set(id).Color);
    // Index 3 removes only the segment from point 2 to point 3; the checks on either side show
    // that its neighbours are still drawn.
    EXPECT_EQ(chart.pixelColor(midpoint(1)), colour);
    EXPECT_NE(chart.pixelColor(midpoint(2)), colour) << "the segment to point 3 is drawn";
    EXPECT_EQ(chart.pixelColor(midpoint(3)), colour);
}

TEST_F(Thresholds, ANewColourReachesTheValuesListAtOnceAndTheChartAtTheHostsRefresh) {
    const int32_t id = AddSet({1.5, 2.5, 3.5});
    control->setHasLoggerValuesTable(true);
    control->AddLoggerToTable(1, id);
    Grab();
    ASSERT_NE(List(), nullptr);
    PaintCounter chartPaints(control.get());
    // An item view paints on its viewport, so that is the widget to watch.
    PaintCounter listPaints(List()->viewport());
    QSignalSpy refills(&List()->Rows(), &QAbstractItemModel::modelReset);
    chartPaints.Take();
    listPaints.Take();

    control->ChangeSetColor(id, 0x0000FF);
    EXPECT_EQ(Set(id).Color, 0x0000FFu);
    EXPECT_EQ(chartPaints.Take(), 0);
    EXPECT_GT(listPaints.Take(), 0);
    // The new colour reaches the list by a repaint alone, without its rows being rebuilt.
    EXPECT_TRUE(refills.isEmpty());
    const QImage list = List()->grab().toImage();
    // Column positions are relative to the viewport but the picture shows the whole list, so the
    // viewport's own offset is added. Only column 2 is searched.
    const int valueLeft = List()->columnViewportPosition(2) + List()->viewport()->x();
    int red = 0;
    for (int y = 0; y < list.height(); ++y)
        for (int x = valueLeft; x < valueLeft + List()->columnWidth(2); ++x)
            red += list.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 10);

    // An id without a set changes nothing and repaints nothing on the chart.
    control->ChangeSetColor(id + 7, 0x00FF00);
    EXPECT_EQ(Set(id).Color, 0x0000FFu);
    EXPECT_EQ(chartPaints.Take(), 0);
}

} // namespace
