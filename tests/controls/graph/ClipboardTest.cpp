/*
 * Checks copying the chart to the clipboard as an image: what the picture holds, what happens when
 * the handler turns it down, and that the control's screen layout survives the copy. Each test
 * starts with one captioned set of five hourly points on a shown control. Hot points and the plot
 * rectangle come from the last drawing, so a test draws with Grab before it reads pixel positions.
 */
#include "ControlFixture.h"

#include "platform/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace graph;
using graph_test::ControlTest;

namespace {

// Red sits in the low byte of an OleColor, so this is pure blue.
constexpr OleColor kCurve = 0xFF0000;

class Clipboard : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        id = control->addSet(QStringLiteral("Keller"), kCurve, false, 0);
        SetValues(id, {3, 9, 4, 7, 5});
    }
    void TearDown() override {
        // A handler set by a test may capture that test's locals by reference, so it must not
        // outlive the test.
        platform::SetClipboardHandler({});
        ControlTest::TearDown();
    }
    static int CountOf(const QImage& image, const QRect& area, const QColor& colour) {
        int n = 0;
        // QRect's bottom and right are the last row and column inside it, hence <=. Only exact
        // matches count; blended edge pixels of text do not.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    int32_t id = 0;
};

TEST_F(Clipboard, TheCopyIsTheChartOfTheClientSizeWithItsCaptions) {
    Grab();
    ASSERT_TRUE(control->ClipControl());
    const QImage copy = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copy.size(), control->size());
    // The caption stands in the first line at the left, in the set's colour.
    const QSize caption = MeasureText(control->font(), QStringLiteral("Keller"));
    EXPECT_GT(CountOf(copy, QRect(QPoint(10, 0), caption), ColourOf(kCurve)), 10);
    EXPECT_GT(CountOf(copy, copy.rect(), ColourOf(kCurve)), 100);
    // The screen shows no caption there.
    EXPECT_EQ(CountOf(Grab(), QRect(QPoint(10, 0), caption), ColourOf(kCurve)), 0);
}

TEST_F(Clipboard, AClipboardThatRefusesKeepsItsContent) {
    QImage old(3, 2, QImage::Format_RGB32);
    old.fill(Qt::cyan);
    QGuiApplication::clipboard()->setImage(old);
    int offered = 0;
    platform::SetClipboardHandler([&](const QImage&) {
        ++offered;
        return false;
    });
    EXPECT_FALSE(control->ClipControl());
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), old.size());
}

TEST_F(Clipboard, AfterTheCopyTheMouseStillWorksInTheScreensPixels) {
    control->setServeTips(true);
    control->setHasLoggerValuesTable(true);
    control->AddLoggerToTable(1, id);
    Grab();
    const QRect listPlace = List()->geometry();
    const QPoint point = PixelOf(id, 2);
    QSignalSpy over(control.get(), &CVELKVizirOzCtrl::MouseOverValue);
    // Moving in from 40 pixels below makes the second move a real change of position, even when
    // the mouse already rests on p.
    const auto hoverAt = [&](const QPoint& p) {
        over.clear();
        QTest::mouseMove(control.get(), p + QPoint(0, 40));
        QTest::mouseMove(control.get(), p);
        EXPECT_TRUE(over.wait());
        return over.takeLast();
    };
    const QList<QVariant> before = hoverAt(point);
    const PlotRectangle plot = Module().PlotRect;
    const QPoint a(plot.left + 30, plot.top + 20), b(plot.right - 40, plot.bottom - 25);
    const auto drag = [&] {
        QTest::mousePress(control.get(), Qt::LeftButton, {}, a);
        QTest::mouseMove(control.get(), b);
        QTest::mouseRelease(control.get(), Qt::LeftButton, {}, b);
        return Module().ViewRange;
    };
    const GraphRange zoomed = drag();
    // Undoes the zoom so that the second drag starts from the same view; otherwise equal pixels
    // would give another range.
    control->ZoomHistoryBack();
    Grab();

    ASSERT_TRUE(control->ClipControl());
    EXPECT_EQ(Module().PlotRect, plot);
    EXPECT_EQ(List()->geometry(), listPlace);
    EXPECT_EQ(hoverAt(point), before);
    EXPECT_EQ(drag(), zoomed);
}

} // namespace
