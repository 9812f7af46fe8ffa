/*
 * Draws the chart control into images in memory and checks both the pixels and the figures that
 * drawing leaves in Module(). A test adds sets, calls Render, and only then reads the plot
 * rectangle, axis ranges, steps and hot points, because OnDraw works them out. Expected pixels
 * come from the same text and colour helpers the chart uses, or from a second drawing made by a
 * slower path. Module() is shared state, so tests that change it rely on the fixture or put the
 * value back themselves.
 */
#include "controls/graph/ChartDrawing.h"
#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/GraphDateTime.h"

#include "GraphTestSupport.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace graph;
using graph_test::GraphTest;

namespace {

const double kDay = OleDateFrom(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
// Green is the middle byte, so this value means the same colour whether red or blue comes first.
constexpr OleColor kGreen = 0x00A000;
const QColor kBack(Qt::white);

class ChartDrawing : public GraphTest {
protected:
    // The German locale fixes the date and time labels the tests spell out, and the fixed font
    // height lets them work out the plot rectangle in whole pixels.
    void SetUp() override {
        GraphTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        control = std::make_unique<CVELKVizirOzCtrl>();
        control->setAutoUpdate(false);
        control->setFont(graph_test::ChartFontOfHeight(kTextHeight));
    }
    // Undoes SetUp in reverse order, so the control is gone before the base fixture takes down
    // what it set up.
    void TearDown() override {
        control.reset();
        QLocale::setDefault(QLocale::c());
        GraphTest::TearDown();
    }

    // The number of points is taken from the dates, so values must hold at least as many entries.
    // The returned id is the one Set, AddToolTip and the separators refer to.
    int32_t AddSet(const std::vector<double>& dates, const std::vector<double>& values,
                   int alwaysBigPoints = 0, OleColor colour = kGreen, bool bigPoints = false) {
        const int32_t id = control->addSet(QStringLiteral("Set"), colour, bigPoints, alwaysBigPoints);
        control->setValues(id, dates, values, static_cast<int32_t>(dates.size()), 100, 0);
        return id;
    }

    // The image starts with undefined contents. Comparing two renderings therefore also relies on
    // OnDraw painting the whole area, background included.
    QImage Render(QSize size, CurveDetail detail = CurveDetail::PerColumn) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        control->OnDraw(painter, image.rect(), detail);
        return image;
    }

    // Gives the stored record itself, not a copy, so a test can change its fields. The reference
    // is good only until SetList changes.
    SetRecord& Set(int32_t id) {
        for (SetRecord& s : Module().SetList)
            if (s.setID == id)
                return s;
        throw std::logic_error("no such set");
    }

    static constexpr int kTextHeight = 16;
    std::unique_ptr<CVELKVizirOzCtrl> control;
};

// The text as the chart would draw it alone on the background, compared over its own rectangle.
void ExpectTextAt(const QImage& chart, const QFont& font, int x, int y, TextAnchor anchor,
                  const QString& text, const QColor& colour) {
    QImage expected(chart.size(), chart.format());
    expected.fill(kBack);
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(colour);
        DrawAnchoredText(painter, x, y, anchor, text);
    }
    const QSize size = MeasureText(font, text);
    // Repeats the anchor rule to find the text's left edge: x itself, x less half the width, or x
    // less the full width.
    const int left = anchor == TextAnchor::LeftTop     ? x
                     : anchor == TextAnchor::CentreTop ? x - size.width() / 2
                                                       : x - size.width();
    // The count of inked pixels guards the comparison: a blank text or a rectangle outside the
    // image would otherwise match with no difference.
    int differing = 0, inked = 0;
    const QRect area = QRect(left, y, size.width(), size.height()).intersected(chart.rect());
    for (int py = area.top(); py <= area.bottom(); ++py)
        for (int px = area.left(); px <= area.right(); ++px) {
            differing += chart.pixel(px, py) != expected.pixel(px, py);
            inked += expected.pixel(px, py) != kBack.rgb();
        }
    EXPECT_GT(inked, 0) << text.toStdString();
    EXPECT_EQ(differing, 0) << "text \"" << text.toStdString() << "\" at " << x << "," << y;
}

TEST_F(ChartDrawing, TheZeroToHundredExampleHasTenStepsLabelledFromTheTop) {
    // Ten points an hour apart rising from 0 to 100: the view is 0 .. 100.
    std::vector<double> dates, values;
    // The values are multiples of 100/9, so the last is 100 and the range needs no widening to
    // reach whole steps of 10.
    for (int i = 0; i < 10; ++i) {
        dates.push_back(kDay + i / 24.0);
        values.push_back(100.0 * i / 9);
    }
    AddSet(dates, values);
    // 3.5 text lines below the plot, one above it: 472 pixels give a plot 400 high.
    const QImage chart = Render({640, 472});

    const PlotRectangle plot = Module().PlotRect;
    EXPECT_EQ(plot.top, kTextHeight);
    EXPECT_EQ(plot.bottom - plot.top, 400);
    EXPECT_DOUBLE_EQ(Module().ValueStep, 10);
    EXPECT_DOUBLE_EQ(Module().AxisRange.Ymax, 100);
    EXPECT_DOUBLE_EQ(Module().AxisRange.Ymin, 0);

    const QFont font = control->font();
    const int labelWidth = MeasureText(font, QStringLiteral("    0")).width();
    // The labels end a fifth of their width left of the plot, which is why the plot starts at the
    // label width plus that fifth.
    EXPECT_EQ(plot.left, labelWidth + labelWidth / 5);
    // Ten steps over 400 pixels are 40 pixels each. Label k is centred on its line by going up
    // half a text height: k = 0 shows 100 at y = 16 - 8 = 8, and k = 10 shows 0 at y = 408.
    for (int k = 0; k <= 10; ++k)
        ExpectTextAt(chart, font, plot.left - labelWidth / 5, plot.top + 40 * k - kTextHeight / 2,
                     TextAnchor::RightTop, QString::asprintf("  %3d", 100 - 10 * k), Qt::black);

    // The first time label: the day at midnight.
    const int h = MeasureText(font, QStringLiteral("Wg|")).height();
    EXPECT_DOUBLE_EQ(Module().AxisRange.Xmin, kDay);
    ExpectTextAt(chart, font, plot.left + h, plot.bottom + h / 2, TextAnchor::CentreTop,
                 QStringLiteral("01.03.2024"), Qt::black);
    ExpectTextAt(chart, font, plot.left + h, plot.bottom + h / 2 + h, TextAnchor::CentreTop,
                 QStringLiteral("00:00:00"), Qt::black);

    // Every point inside the clip rectangle lies on the curve.
    const double seconds = std::round((Module().AxisRange.Xmax - Module().AxisRange.Xmin) * SecondsPerDay);
    for (int i = 1; i < 10; ++i) {
        const int x = static_cast<int>(i * 3600 * (plot.right - plot.left) / seconds + plot.left);
        // One unit is 4 pixels high, 400 pixels for 100 units, and the result is cut, not rounded.
        // Point 1 has the value 11.11, so y = 88.89 * 4 + 16 = 371.56 and the pixel is 371.
        const int y = static_cast<int>((100 - values[i]) * 4 + plot.top);
        // Points on the plot's side edges are left out, since the frame or the clipping decides
        // the colour there.
        if (x > plot.left && x < plot.right) {
            EXPECT_EQ(chart.pixelColor(x, y), ColourOf(kGreen)) << "point " << i;
        }
    }
    EXPECT_EQ(Set(1).FromIndex, 0);
    EXPECT_EQ(Set(1).ToIndex, 9);
}

TEST_F(ChartDrawing, TheRightAxisIsLabelledInRed) {
    AddSet({kDay, kDay + 1}, {0, 100});
    // The 2 passed for alwaysBigPoints puts this set on the right axis, which the check of
    // RightAxisUsed below confirms.
    AddSet({kDay, kDay + 1}, {-5, 5}, 2);
    const QImage chart = Render({640, 472});
    const PlotRectangle plot = Module().PlotRect;
    ASSERT_TRUE(control->RightAxisUsed());
    // Both curves are green and only the strip right of the plot is searched, so red ink there
    // comes from the axis labels.
    int red = 0;
    for (int y = 0; y < plot.bottom; ++y)
        for (int x = plot.right + 1; x < chart.width(); ++x)
            red += chart.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 20);
    // Both axes end on the bottom line.
    EXPECT_DOUBLE_EQ(Module().AxisRange.Y2max, 5);
}

// With both values 5 the range would have no height, and scaling by it would divide by zero. One
// unit is added on each side, giving 4 to 6.
TEST_F(ChartDrawing, ARightAxisWithEqualEndsIsWidenedByOne) {
    AddSet({kDay, kDay + 1}, {0, 100});
    AddSet({kDay, kDay + 1}, {5, 5}, 2);
    const QImage chart = Render({640, 472});
    EXPECT_DOUBLE_EQ(Module().AxisRange.Y2max, 6);
    EXPECT_DOUBLE_EQ(Module().AxisRange.Y2min, 4);
    EXPECT_GT(Module().RightValueStep, 0);
}

// A seeded noisy series far denser than the pixel columns, with two separators.
std::pair<std::vector<double>, std::vector<double>> NoisySeries(int count, unsigned seed) {
    // The generator's numbers are fixed by the standard but the normal distribution's are not, so
    // the series may differ between standard libraries. Tests should compare two results from the
    // same series, never fixed values.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 8);
    std::vector<double> dates, values;
    double level = 50;
    for (int i = 0; i < count; ++i) {
        // A day has 1440 minutes, so the points lie a minute apart and 20000 of them span almost
        // 14 days.
        dates.push_back(kDay + i / 1440.0);
        level += noise(random) * 0.2;
        values.push_back(level + noise(random));
    }
    return {dates, values};
}

// Drawing each point is the reference, and drawing per column must match it pixel for pixel. At
// 640 pixels wide a column holds more than 31 points, at 1920 more than 10, so the columns divide
// the series differently at the two sizes.
TEST_F(ChartDrawing, DrawingPerColumnGivesThePixelsOfEveryPoint) {
    auto [dates, values] = NoisySeries(20000, 1234);
    // Values no column can be summed up by: they go point by point.
    values[5000] = std::nan("");
    values[9000] = std::numeric_limits<double>::infinity();
    values[9001] = -std::numeric_limits<double>::infinity();
    const int32_t id = AddSet(dates, values);
    const auto [dates2, values2] = NoisySeries(5000, 99);
    AddSet(dates2, values2, 0, 0xFF0000);
    Module().SeparatorList = {{1, id, 777}, {2, id, 12000}, {3, id, 12001}};
    for (const QSize size : {QSize(640, 480), QSize(1920, 1080)}) {
        const QImage columns = Render(size, CurveDetail::PerColumn);
        const QImage every = Render(size, CurveDetail::EveryPoint);
        EXPECT_TRUE(columns == every) << size.width();
    }
}

TEST_F(ChartDrawing, ASortedSetSearchedByHalvesDrawsAndAnswersAsOneScannedWhole) {
    auto [dates, values] = NoisySeries(20000, 7);
    // Whole values make runs of equal pixels, also at the ends of columns.
    for (double& v : values)
        v = std::floor(v / 4);
    values[6000] = std::nan("");
    const int32_t id = AddSet(dates, values, 0, kGreen, true);
    Module().SeparatorList = {{1, id, 5000}, {2, id, 5001}, {3, id, 9999}};
    control->setServeTips(true);
    // A view from the middle of the data, many points to a pixel column.
    Module().ViewRange.Xmin = dates[5000] + 0.3 / 1440;
    Module().ViewRange.Xmax = dates[14000];
    // Without this flag both drawings would scan the set, and their agreement would prove nothing.
    ASSERT_TRUE(Set(id).DatesSorted);
    const QImage searched = Render({800, 600});
    // The indexes and hot points are copied now because the next Render overwrites them.
    const CurveIndexes searchedIndexes{Set(id).FromIndex, Set(id).ToIndex};
    const std::vector<HotPointRecord> searchedHot = Module().HotPointList.All();

    // The data stay the same. Clearing the flag only makes the second drawing scan the whole set,
    // so a difference must come from the search.
    Set(id).DatesSorted = false;
    const QImage scanned = Render({800, 600});
    EXPECT_TRUE(searched == scanned);
    EXPECT_EQ(Set(id).FromIndex, searchedIndexes.from);
    EXPECT_EQ(Set(id).ToIndex, searchedIndexes.to);
    // The view, rounded out to whole time steps, still leaves points out at both ends.
    EXPECT_GT(searchedIndexes.from, 0);
    EXPECT_LT(searchedIndexes.to, 19999);
    EXPECT_EQ(Module().HotPointList.All(), searchedHot);
}

TEST_F(ChartDrawing, HotPointsAnswerWithTheNewestPointAtAPixel) {
    AddSet({kDay, kDay + 0.5, kDay + 1}, {0, 50, 100}, 1);
    AddSet({kDay, kDay + 0.5, kDay + 1}, {100, 50, 0});
    control->setServeTips(true);
    Render({640, 480});
    const std::vector<HotPointRecord> all = Module().HotPointList.All();
    ASSERT_FALSE(all.empty());
    for (const HotPointRecord& sample : {all.front(), all[all.size() / 2], all.back()}) {
        // The list is ordered as lookups prefer it, so the first entry at a pixel is the answer At
        // has to give.
        const auto first = std::find_if(all.begin(), all.end(), [&](const HotPointRecord& h) {
            return h.PixelX == sample.PixelX && h.PixelY == sample.PixelY;
        });
        EXPECT_EQ(Module().HotPointList.At(sample.PixelX, sample.PixelY), *first);
    }
    // The middle points of both sets meet: the second set's, drawn later, answers.
    const HotPointRecord middle = *Module().HotPointList.At(all.back().PixelX, all.back().PixelY);
    EXPECT_EQ(middle.setID, 1);
    // Both sets have the same dates and so share their pixel columns. The set id picks which of
    // them answers.
    const auto column = Module().HotPointList.InColumn(all.front().PixelX, 1);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->setID, 1);
    EXPECT_FALSE(Module().HotPointList.At(-50, -50));
}

TEST_F(ChartDrawing, LookupsWalkingOnlyNearTheirColumnAnswerAsTheWholeList) {
    // Points now dense, now sparse against the columns, with markers and single hot pixels.
    auto [dates, values] = NoisySeries(1500, 5);
    // From point 700 on the distance grows from one minute to 0.02 days, or 28.8 minutes. The
    // first 700 points thus crowd into about 3 percent of the time span, while the rest come to
    // roughly one per column. The dates still ascend.
    for (size_t i = 700; i < dates.size(); ++i)
        dates[i] = dates[699] + (i - 699) * 0.02;
    const int32_t dense = AddSet(dates, values, 0, kGreen, true);
    const int32_t big = AddSet(dates, values, 1, 0xFF0000);
    control->setServeTips(true);
    Render({900, 500});
    const std::vector<HotPointRecord> all = Module().HotPointList.All();
    ASSERT_GT(all.size(), 1000u);
    // Each sample searches the whole list from the front, so only every 89th entry is tried. With
    // more than 1000 entries that is at least 12 samples.
    for (size_t k = 0; k < all.size(); k += 89) {
        const HotPointRecord& sample = all[k];
        const auto at = std::find_if(all.begin(), all.end(), [&](const HotPointRecord& h) {
            return h.PixelX == sample.PixelX && h.PixelY == sample.PixelY;
        });
        EXPECT_EQ(Module().HotPointList.At(sample.PixelX, sample.PixelY), *at);
        for (const int32_t id : {dense, big}) {
            const auto column = std::find_if(all.begin(), all.end(), [&](const HotPointRecord& h) {
                return h.PixelX == sample.PixelX && h.setID == id;
            });
            const std::optional<HotPointRecord> found = Module().HotPointList.InColumn(sample.PixelX, id);
            // A set may have no hot point in this column. Both ways must agree on that before
            // either result is read.
            ASSERT_EQ(found.has_value(), column != all.end()) << sample.PixelX;
            if (found)
                EXPECT_EQ(*found, *column);
        }
    }
}

TEST_F(ChartDrawing, HotPointsStayThoseOfTheDrawingWhenTheDataChange) {
    const int32_t id = AddSet({kDay, kDay + 1}, {0, 100}, 1);
    Render({640, 480});
    // Copied before the set is removed, since the check needs the pixel and the full record
    // afterwards.
    const HotPointRecord before = Module().HotPointList.All().front();
    // Nothing is drawn after this, so the picture still shows the set and its hot points have to
    // keep answering.
    control->removeSet(id);
    EXPECT_EQ(Module().HotPointList.At(before.PixelX, before.PixelY), before);
}

TEST_F(ChartDrawing, ToolTipsStandCentredAboveTheirPointInTheSetsColour) {
    const int32_t id = AddSet({kDay, kDay + 0.5, kDay + 1}, {0, 50, 100});
    control->AddToolTip(id, 1, QStringLiteral("Max"), 0);
    control->AddToolTip(id, 1, QStringLiteral("hidden: only the first tip of a point shows"), 0);
    control->AddToolTip(id, 7, QStringLiteral("no such point"), 0);
    const QImage chart = Render({640, 480});
    const PlotRectangle plot = Module().PlotRect;
    const double seconds = std::round((Module().AxisRange.Xmax - Module().AxisRange.Xmin) * SecondsPerDay);
    // The middle point lies half a day, 43200 seconds, after the first.
    const int x = static_cast<int>(43200 * (plot.right - plot.left) / seconds + plot.left);
    const double ypu = (plot.bottom - plot.top) / (Module().AxisRange.Ymax - Module().AxisRange.Ymin);
    const int y = static_cast<int>((Module().AxisRange.Ymax - 50) * ypu + plot.top);
    const QSize size = MeasureText(control->font(), QStringLiteral("Max"));
    // The left half of the label, where the rising curve does not pass: greenish ink only.
    int inked = 0, foreign = 0;
    // The label's bottom edge is 5 pixels above the point and its centre is at x, so these rows
    // and columns cover its left half.
    for (int py = y - size.height() - 5; py < y - 5; ++py)
        for (int px = x - size.width() / 2; px < x; ++px) {
            const QColor c = chart.pixelColor(px, py);
            if (c == kBack)
                continue;
            // Smoothed letter edges mix the set's green with the white background, so the
            // strongest channel is tested instead of the exact colour.
            ++(c.green() > c.red() && c.green() > c.blue() ? inked : foreign);
        }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(foreign, 0);
}

TEST_F(ChartDrawing, TheCaptionBlockListsTheSetsBelowThePrintDateOnPaper) {
    AddSet({kDay, kDay + 1}, {0, 1});
    AddSet({kDay, kDay + 1}, {2, 3});
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(control->font());
    ChartOptions options;
    const QRect bounds(0, 0, 400, 300);
    // On screen the block takes no room and the bounds come back unchanged.
    EXPECT_EQ(DrawCaptionBlock(painter, bounds, options, Module()), bounds);
    Module().Printing = true;
    const int h = MeasureText(control->font(), QStringLiteral("T")).height();
    // On paper it takes three lines, one for the print date and one for each of the two sets, and
    // the rest of the bounds is left for the chart.
    EXPECT_EQ(DrawCaptionBlock(painter, bounds, options, Module()).top(), 3 * h);
    // Module() outlives this test, so a flag left on would make later drawings count as printed.
    Module().Printing = false;
}

TEST_F(ChartDrawing, TheWindowShowsTheChart) {
    AddSet({kDay, kDay + 1}, {0, 100});
    control->resize(400, 300);
    // Grabbing runs the widget's own paint event, so this covers the way from window to chart that
    // Render skips by calling OnDraw directly.
    const QImage shown = control->grab().toImage();
    int curve = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            curve += shown.pixelColor(x, y) == ColourOf(kGreen);
    EXPECT_GT(curve, 100);
}

TEST_F(ChartDrawing, FarOrBrokenValuesDrawWithoutFault) {
    const double inf = std::numeric_limits<double>::infinity();
    // The dates are out of order as well as far off or NaN, so neither the range nor a search by
    // date has sound values to start from.
    AddSet({kDay, 1e300, std::nan("")}, {1e300, -inf, std::nan("")});
    AddSet({-1e300, kDay}, {5, 5}, 2);
    const QImage chart = Render({640, 480});
    EXPECT_EQ(chart.size(), QSize(640, 480));
}

TEST_F(ChartDrawing, AControlTooSmallForAPlotDrawsOnlyItsBackground) {
    AddSet({kDay, kDay + 1}, {0, 1});
    // The lines above and below the plot alone need 4.5 * 16 = 72 pixels, so a height of 20 leaves
    // no room for a plot.
    const QImage chart = Render({30, 20});
    EXPECT_EQ(chart.pixelColor(15, 10), kBack);
}

} // namespace
