/*
 * Sends mouse and key events to the control and checks what they do to the view, the picture, the
 * timers and the signals. The fixture adds one set and draws it, since the plot rectangle and the
 * axis ranges used to convert pixels into values come from a drawing. Drags then go through press,
 * move and release, and their outcome is read from the shared module or from grabbed images. Hot
 * points and the following table depend on timers, so those tests look the timers up by name.
 */
#include "ControlFixture.h"

#include <QMouseEvent>
#include <QSignalSpy>

using namespace graph;
using graph_test::ControlTest;
using graph_test::PaintCounter;

namespace {

class Mouse : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        id = AddSet({0, 10, 3, 8, 5});
        Grab();
        // These are copies from the first drawing. They hold for ZoomedTo as long as the view
        // shown is still that one.
        plot = Module().PlotRect;
        axis = Module().AxisRange;
    }

    void Drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(control.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(control.get(), to);
        QTest::mouseRelease(control.get(), Qt::LeftButton, {}, to);
    }
    // The view a rubber band from a to b gives, by the ranges of the drawing.
    GraphRange ZoomedTo(const QPoint& a, const QPoint& b) const {
        // Starts from the current view so that the fields of the right axis keep their values.
        GraphRange view = Module().ViewRange;
        const double H = plot.bottom - plot.top, W = plot.right - plot.left;
        // Pixels grow downwards and values upwards, so the distance from the top is taken off the
        // maximum: a point halfway down gives the middle of the axis. Point a must be the upper
        // left corner. The results are compared with EXPECT_EQ, so the order of the floating-point
        // operations matters.
        view.Ymax = axis.Ymax - (axis.Ymax - axis.Ymin) / H * (a.y() - plot.top);
        view.Ymin = axis.Ymax - (axis.Ymax - axis.Ymin) / H * (b.y() - plot.top);
        view.Xmin = axis.Xmin + (axis.Xmax - axis.Xmin) / W * (a.x() - plot.left);
        view.Xmax = axis.Xmin + (axis.Xmax - axis.Xmin) / W * (b.x() - plot.left);
        return view;
    }
    QTimer* Timer(const char* name) const { return control->findChild<QTimer*>(QString::fromLatin1(name)); }

    int32_t id = 0;
    PlotRectangle plot;
    GraphRange axis;
};

TEST_F(Mouse, ARubberBandLargerThanTenPixelsZoomsToItsRectangle) {
    // Eleven pixels each way is the smallest square that zooms; ten on one side is already too
    // few, as the next test shows.
    const QPoint a(plot.left + 20, plot.top + 30), b = a + QPoint(11, 11);
    const GraphRange expected = ZoomedTo(a, b);
    Drag(a, b);
    EXPECT_EQ(Module().ViewRange, expected);
    EXPECT_EQ(Module().HistoryTop, 0);

    // Dragged the other way: the same view.
    control->ZoomHistoryBack();
    // Draws the restored view, so that the axis ranges are again those from which the expected
    // view was computed.
    Grab();
    Drag(b, a);
    EXPECT_EQ(Module().ViewRange, expected);
}

TEST_F(Mouse, ASmallRubberBandRepaintsWithoutZooming) {
    PaintCounter paints(control.get());
    paints.Take();
    const GraphRange before = Module().ViewRange;
    const QPoint a(plot.left + 20, plot.top + 30);
    // The band is 50 high but only 10 wide, and one side that is too short is enough to refuse the
    // zoom. The repaint is still needed to remove the band.
    Drag(a, a + QPoint(10, 50));
    EXPECT_EQ(Module().ViewRange, before);
    EXPECT_EQ(Module().HistoryTop, -1);
    EXPECT_GT(paints.Take(), 0);
}

TEST_F(Mouse, TheBandIsClampedIntoThePlotAndAnotherKeyStateCancelsIt) {
    control->setAutoUpdate(false);
    const QPoint a(plot.left + 20, plot.top + 30);
    QTest::mousePress(control.get(), Qt::LeftButton, {}, a);
    // The pointer ends 40 pixels beyond the control's corner, while the band stops at the lower
    // right corner of the plot.
    QTest::mouseMove(control.get(), {control->width() + 40, control->height() + 40});
    EXPECT_TRUE(control->Dragging());
    EXPECT_EQ(control->DragRect(), QRect(a, QPoint(plot.right, plot.bottom)));

    PaintCounter paints(control.get());
    paints.Take();
    const QPoint b = a + QPoint(60, 60);
    // The event is built by hand because QTest::mouseMove takes no modifiers. The left button is
    // still held and only Shift is new, which is what cancels the band.
    QMouseEvent shifted(QEvent::MouseMove, b, control->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                        Qt::ShiftModifier);
    QApplication::sendEvent(control.get(), &shifted);
    EXPECT_FALSE(control->Dragging());
    EXPECT_GT(paints.Take(), 0); // at once, autoUpdate or not
    // A band of 60 by 60 would be large enough to zoom, so the unchanged history proves that the
    // release found no band.
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, b);
    EXPECT_EQ(Module().HistoryTop, -1);
}

TEST_F(Mouse, TheBandShowsAsAnInvertedFrameThatTheNextRepaintTakesAway) {
    // With a width of 10 the release does not zoom, so both pictures show the same chart and
    // differ only by the band.
    const QPoint a(plot.left + 40, plot.top + 20), b = a + QPoint(10, 50);
    QTest::mousePress(control.get(), Qt::LeftButton, {}, a);
    QTest::mouseMove(control.get(), b);
    const QImage during = Grab();
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, b);
    const QImage after = Grab();
    auto inverted = [&](int x, int y) {
        const QColor d = during.pixelColor(x, y), f = after.pixelColor(x, y);
        return d.red() == 255 - f.red() && d.green() == 255 - f.green() && d.blue() == 255 - f.blue();
    };
    // Two pixels thick on every side, nothing inside or outside.
    for (int y = a.y(); y <= b.y(); ++y) {
        EXPECT_TRUE(inverted(a.x(), y) && inverted(a.x() + 1, y) && inverted(b.x(), y)) << y;
        EXPECT_EQ(during.pixelColor(a.x() - 1, y), after.pixelColor(a.x() - 1, y));
    }
    // Two columns at each end are left out because they belong to the vertical sides. The second
    // row of the frame is inverted, the third is untouched.
    for (int x = a.x() + 2; x <= b.x() - 2; ++x) {
        EXPECT_TRUE(inverted(x, a.y() + 1) && inverted(x, b.y() - 1)) << x;
        EXPECT_EQ(during.pixelColor(x, a.y() + 2), after.pixelColor(x, a.y() + 2));
    }
}

TEST_F(Mouse, TheRightButtonStepsBack) {
    const GraphRange before = Module().ViewRange;
    control->ZoomIn();
    QTest::mouseClick(control.get(), Qt::RightButton, {}, {100, 100});
    EXPECT_EQ(Module().ViewRange, before);
}

// The repeated move to 50,60 reports nothing. The two clicks together add three activity signals
// and no move, as the pointer stays at 51,60.
TEST_F(Mouse, EventsComeOnButtonsAndOnMovesToANewPositionOnly) {
    QStringList events;
    QObject::connect(control.get(), &CVELKVizirOzCtrl::MouseActivity,
                     [&] { events << QStringLiteral("activity"); });
    QObject::connect(control.get(), &CVELKVizirOzCtrl::MouseMoveEx,
                     [&](int x, int y) { events << QStringLiteral("move %1,%2").arg(x).arg(y); });
    QTest::mouseMove(control.get(), {50, 60});
    QTest::mouseMove(control.get(), {50, 60});
    QTest::mouseMove(control.get(), {51, 60});
    QTest::mouseClick(control.get(), Qt::RightButton, {}, {51, 60});
    QTest::mouseClick(control.get(), Qt::LeftButton, {}, {51, 60});
    EXPECT_EQ(events, (QStringList{"activity", "move 50,60", "activity", "move 51,60", "activity", "activity",
                                   "activity"}));
    EXPECT_EQ(Module().LastMousePos, QPoint(51, 60));
    EXPECT_EQ(Module().TipMousePos, QPoint(51, 60));
}

TEST_F(Mouse, ARestOnAPointNamesTheNewestHotPointThere) {
    // A second set through the same point at index 1: the newer one answers.
    const int32_t newer = AddSet({2, 10, 1, 9, 6});
    control->setServeTips(true);
    control->setServeTipsDelay(40);
    // Draws once more with tips on, so that the hot points of both sets are there to be found.
    Grab();
    QSignalSpy over(control.get(), &CVELKVizirOzCtrl::MouseOverValue);
    // Watching the timer itself shows when a rest has run out. Without it, the missing signal in
    // the second half could just mean that the test looked too early.
    QSignalSpy rested(Timer("TipTimer"), &QTimer::timeout);
    const QPoint p = PixelOf(newer, 1);
    QTest::mouseMove(control.get(), p);
    EXPECT_EQ(Timer("TipTimer")->interval(), 40);
    ASSERT_TRUE(over.wait());
    EXPECT_EQ(over.takeFirst(), (QList<QVariant>{newer, 1, p.x(), p.y()}));
    EXPECT_EQ(Module().HotPointList.At(p.x(), p.y())->setID, newer);

    // Nowhere near a point: nothing.
    rested.clear();
    // The sets start at 0 and 2, low on the left edge, so the upper left corner is far from their
    // points.
    QTest::mouseMove(control.get(), {plot.left + 3, plot.top + 2});
    ASSERT_TRUE(rested.wait());
    EXPECT_TRUE(over.isEmpty());
}

TEST_F(Mouse, TheTableFollowsSoonerAlongShortSetsAndNotForANegativeLogger) {
    control->setHasLoggerValuesTable(true);
    control->AddLoggerToTable(7, id);
    QTimer* follow = Timer("FollowTimer");
    QTest::mouseMove(control.get(), {100, 100});
    EXPECT_TRUE(follow->isActive());
    EXPECT_EQ(follow->interval(), 10);
    // Five points gave an interval of 10 milliseconds, a hundred give 30. Each move goes to a new
    // position, since a repeated one would be ignored.
    SetValues(id, std::vector<double>(100, 1.0));
    QTest::mouseMove(control.get(), {101, 100});
    EXPECT_EQ(follow->interval(), 30);

    // Stopped by hand, so that an active timer afterwards could only come from the next move.
    follow->stop();
    control->AddLoggerToTable(-3, id);
    QTest::mouseMove(control.get(), {102, 100});
    EXPECT_FALSE(follow->isActive());
    Grab();
    EXPECT_NE(List(), nullptr); // shown all the same
}

TEST_F(Mouse, KeysReachTheHostAsVirtualKeysAndCharacterCodes) {
    QList<QList<int>> down;
    QList<int> pressed;
    QObject::connect(control.get(), &CVELKVizirOzCtrl::KeyDown, [&](short code, short shift) {
        down.append({code, shift});
    });
    QObject::connect(control.get(), &CVELKVizirOzCtrl::KeyPress, [&](short ascii) { pressed.append(ascii); });
    // The expected codes are Windows virtual keys: 16 Shift, 17 Control, 32 space, 37 to 40 the
    // arrows from left round to down. The second number is 1 for Shift and 2 for Control. Only
    // keys that produce a character are reported as pressed: Ctrl+C gives 3, as C is the third
    // letter, and the arrows give nothing.
    QTest::keyClick(control.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(control.get(), Qt::Key_Up);
    QTest::keyClick(control.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(control.get(), Qt::Key_Down);
    QTest::keyClick(control.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(control.get(), Qt::Key_Space);
    // The modifier keys go down first, as keys of their own.
    EXPECT_EQ(down, (QList<QList<int>>{
                        {16, 1}, {37, 1}, {38, 0}, {17, 2}, {39, 2}, {40, 0}, {17, 2}, {'C', 2}, {32, 0}}));
    EXPECT_EQ(pressed, (QList<int>{3, 32}));
}

} // namespace
