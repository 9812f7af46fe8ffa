/*
 * Checks zooming, scrolling and the history of views, which all work on the one view in the shared
 * module. A step that changes the view first saves the old one, and stepping back takes it out
 * again; HistoryTop is -1 when nothing is saved. The tests therefore compare the view together
 * with HistoryTop, and count paints to see whether a step reached the screen. Some set the
 * module's fields directly to start from an exact position.
 */
#include "ControlFixture.h"

using namespace graph;
using graph_test::ControlTest;
using graph_test::PaintCounter;

namespace {

using Navigation = ControlTest;

TEST_F(Navigation, TheHistoryKeepsTenThousandViewsAndOverwritesTheNewest) {
    AddSet({0, 10});
    GraphModule& m = Module();
    // Runs one time more than the history has room for. The view numbered 9999 is saved in the
    // last slot and then overwritten by 10000, while the older entries stay in place.
    for (int i = 0; i <= ZoomHistorySize; ++i) {
        m.ViewRange.Ymax = i;
        m.ViewRange.Y2max = 100 + i;
        control->ZoomHistorySnapshot();
    }
    EXPECT_EQ(m.HistoryTop, 9999);
    EXPECT_EQ(m.ZoomHistory[9999].Ymax, 10000);
    EXPECT_EQ(m.ZoomHistory[9998].Ymax, 9998);
    EXPECT_EQ(m.ZoomHistory[0].Ymax, 0);
    // Without a right-axis set the right-axis fields stay untouched.
    EXPECT_EQ(m.ZoomHistory[0].Y2max, 0);
}

TEST_F(Navigation, AStepBackRestoresTheViewExactlyAndAnEmptyHistoryIsLeftAlone) {
    AddSet({0, 10, 3});
    GraphModule& m = Module();
    PaintCounter paints(control.get());
    // Discards the paints counted so far, so that the next count belongs to the step under test.
    paints.Take();
    const GraphRange before = m.ViewRange;
    control->ZoomHistoryBack();
    EXPECT_EQ(paints.Take(), 0);
    EXPECT_EQ(m.ViewRange, before);

    control->ZoomIn();
    EXPECT_GT(paints.Take(), 0);
    EXPECT_EQ(m.HistoryTop, 0);
    // Zooming in takes an eighth of the span off each end: a range of 0..10 would become
    // 1.25..8.75, three quarters of its length.
    EXPECT_EQ(m.ViewRange.Ymax, before.Ymax - (before.Ymax - before.Ymin) * 0.125);
    EXPECT_EQ(m.ViewRange.Xmin, before.Xmin + (before.Xmax - before.Xmin) * 0.125);
    control->ZoomHistoryBack();
    EXPECT_EQ(m.ViewRange, before);
    EXPECT_EQ(m.HistoryTop, -1);
    EXPECT_GT(paints.Take(), 0);
}

TEST_F(Navigation, ZoomingOutStopsAtTheFullRange) {
    AddSet({0, 10, 3});
    GraphModule& m = Module();
    PaintCounter paints(control.get());
    paints.Take();
    // The view already shows everything, so nothing is saved and nothing is painted.
    control->ZoomOut();
    EXPECT_EQ(m.HistoryTop, -1);
    EXPECT_EQ(paints.Take(), 0);

    control->ZoomIn();
    control->ZoomIn();
    control->ZoomOut();
    EXPECT_EQ(m.HistoryTop, 2);
    // In twice (9/16 of the range) and out once (4/3 of that): 3/4 of the range about the middle.
    EXPECT_NEAR(m.ViewRange.Ymax - m.ViewRange.Ymin, 0.75 * (m.FullRange.Ymax - m.FullRange.Ymin), 1e-9);
    // A factor of 4/3 brings the three quarters back to the full length, up to rounding. After the
    // second step the bounds are exactly those of the full range, and a third saves nothing.
    control->ZoomOut();
    control->ZoomOut();
    EXPECT_EQ(m.ViewRange.Ymax, m.FullRange.Ymax);
    EXPECT_EQ(m.ViewRange.Xmin, m.FullRange.Xmin);
    const int32_t top = m.HistoryTop;
    control->ZoomOut();
    EXPECT_EQ(m.HistoryTop, top);
}

TEST_F(Navigation, ScrollsMoveOneStepUpToTheLimitAndNeverTheRightAxis) {
    struct Case {
        const char* member;
        double distance; // of the moving bound from its limit, below 0 beyond it
        double step;
        double shift; // expected, towards the limit
        bool pushes;
    };
    const double hour = 1.0 / 24;
    // In every case the shift is the smaller of step and distance: 1.5 before the limit a step of
    // 2 moves only 1.5, and a view 2 beyond it is pulled back by 2. A view is saved unless the
    // distance is 0, so even a step of 0 that moves nothing adds an entry.
    const Case cases[] = {
        {"ScrollUp", 1.5, 2, 1.5, true},
        {"ScrollUp", 1.5, 1, 1, true},
        {"ScrollUp", 0, 2, 0, false},
        {"ScrollUp", 3, 0, 0, true},
        {"ScrollUp", -2, 2, -2, true},
        {"ScrollDown", 1.5, 2, 1.5, true},
        {"ScrollDown", 0, 2, 0, false},
        {"ScrollDown", -1, 0, -1, true},
        {"ScrollRight", 1.5 * hour, 2 * hour, 1.5 * hour, true},
        {"ScrollRight", 0, hour, 0, false},
        {"ScrollLeft", 3 * hour, hour, hour, true},
        {"ScrollLeft", 0, hour, 0, false},
        {"ScrollLeft", -hour, 0, -hour, true},
    };
    // The 48 hourly points and the values 0 to 10 leave room for a window of 5 hours or 4 units at
    // the distances used.
    std::vector<double> values(48);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>(i % 11);
    AddSet(values);
    GraphModule& m = Module();
    const GraphRange full = m.FullRange;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << " " << c.distance << " " << c.step);
        const std::string member = c.member;
        const bool vertical = member == "ScrollUp" || member == "ScrollDown";
        const bool towardsMax = member == "ScrollUp" || member == "ScrollRight";
        // References into the module's view: writing them places the window, and reading them
        // after the scroll gives the new bounds.
        double& upper = vertical ? m.ViewRange.Ymax : m.ViewRange.Xmax;
        double& lower = vertical ? m.ViewRange.Ymin : m.ViewRange.Xmin;
        const double span = vertical ? 4 : 5 * hour;
        if (towardsMax) {
            upper = (vertical ? full.Ymax : full.Xmax) - c.distance;
            lower = upper - span;
        } else {
            lower = (vertical ? full.Ymin : full.Xmin) + c.distance;
            upper = lower + span;
        }
        m.ViewRange.Y2max = 7;
        m.ViewRange.Y2min = 3;
        // Only the step of the tested direction comes from the case; the other gets an ordinary
        // value.
        m.ValueStep = vertical ? c.step : 1;
        m.TimeStep = vertical ? hour : c.step;
        m.HistoryTop = -1;
        // Copied before the call, because upper and lower change with the view.
        const double oldUpper = upper, oldLower = lower;
        ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), c.member));
        const double sign = towardsMax ? 1 : -1;
        // Dates of this century carry about 1e-11 days of precision.
        EXPECT_NEAR(upper - oldUpper, sign * c.shift, 1e-9);
        EXPECT_NEAR(lower - oldLower, sign * c.shift, 1e-9);
        EXPECT_EQ(m.HistoryTop, c.pushes ? 0 : -1);
        EXPECT_EQ(m.ViewRange.Y2max, 7);
        EXPECT_EQ(m.ViewRange.Y2min, 3);
    }
}

TEST_F(Navigation, NothingMovesBeforeTheFirstSetAndOneInstanceMovesTheViewOfAll) {
    GraphModule& m = Module();
    const GraphRange empty = m.ViewRange;
    for (const char* member : {"ZoomIn", "ZoomOut", "ScrollUp", "ScrollDown", "ScrollLeft", "ScrollRight"})
        ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), member));
    EXPECT_EQ(m.ViewRange, empty);
    EXPECT_EQ(m.HistoryTop, -1);

    AddSet({0, 10, 3});
    // This control lives until the end of the test, as destroying any control would empty the
    // shared sets.
    auto second = MakeControl();
    second->ZoomIn(); // it added no set itself
    EXPECT_EQ(m.HistoryTop, -1);

    Grab();
    const GraphRange wide = m.AxisRange;
    control->ZoomIn();
    control->ZoomIn();
    // The second control may not zoom, yet its drawing uses the shared view and writes the same
    // axis ranges as the first one's.
    second->grab();
    const GraphRange zoomedBySecond = m.AxisRange;
    EXPECT_NE(zoomedBySecond, wide);
    Grab();
    EXPECT_EQ(m.AxisRange, zoomedBySecond);
}

TEST_F(Navigation, WithoutAutoUpdateAStepShowsOnlyAtTheNextRefresh) {
    AddSet({0, 10, 3});
    control->setAutoUpdate(false);
    PaintCounter paints(control.get());
    paints.Take();
    // The three steps change the view and restore an older one without a paint; Refresh paints
    // even with automatic updates off.
    control->ZoomIn();
    control->ScrollUp();
    control->ZoomHistoryBack();
    EXPECT_EQ(paints.Take(), 0);
    control->Refresh();
    EXPECT_GT(paints.Take(), 0);
}

TEST_F(Navigation, ZoomIndexesAreThoseOfTheLastDrawing) {
    const int32_t id = AddSet({0, 10, 3, 4, 5});
    // Starts from -7 to show that both numbers are written every time: 0 and 0 before the first
    // drawing and for the unknown id 99, and 0 and 4 for five drawn points.
    int from = -7, to = -7;
    control->GetZooIndex(id, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    Grab();
    control->GetZooIndex(id, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4);
    control->GetZooIndex(99, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

} // namespace
