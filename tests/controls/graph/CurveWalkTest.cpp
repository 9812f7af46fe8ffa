/*
 * Feeds small curves with known pixel positions through WalkCurve and compares what the visitor
 * receives: segments, markers, hot points and the returned index range. Most tests use Recorder,
 * which stores the calls in order, so the comparisons check order as well as content. The last
 * test draws into images instead, to show that walking whole columns at once changes neither
 * pixels nor indexes. Several tests run the same ascending dates with the sorted flag on and off,
 * since both must agree on what is visible.
 */
#include "controls/graph/CurveWalk.h"
#include "controls/graph/CurveDrawing.h"

#include "GraphTestSupport.h"

#include <QImage>
#include <QPainter>
#include <random>

#include <gtest/gtest.h>

#include <vector>

using namespace graph;

namespace {

struct Drawn {
    QPoint from, to;
    bool operator==(const Drawn&) const = default;
};

// The radius counts pixels to each side of the centre: 0 is a single pixel, 2 a block of 5 x 5.
struct Hot {
    QPoint centre;
    int32_t radius, index;
    bool operator==(const Hot&) const = default;
};

struct Recorder {
    std::vector<Drawn> segments;
    std::vector<QPoint> markers;
    std::vector<Hot> hotPoints;
    void Segment(const QPoint& a, const QPoint& b) { segments.push_back({a, b}); }
    void Marker(const QPoint& c) { markers.push_back(c); }
    void HotPoint(const QPoint& c, int32_t r, int32_t i) { hotPoints.push_back({c, r, i}); }

    // Segments that reach into the plot: the others fall outside the clip rectangle.
    std::vector<Drawn> Visible(int32_t left, int32_t right) const {
        // Compares x only, and strictly: a segment from 80 to 100 just touches the left edge of a
        // 100 to 200 view and is left out.
        std::vector<Drawn> visible;
        for (const Drawn& s : segments)
            if (std::max(s.from.x(), s.to.x()) > left && std::min(s.from.x(), s.to.x()) < right)
                visible.push_back(s);
        return visible;
    }
};

// One day is ten pixels from x = 100; a value v lies at y = 100 - v.
CurveGeometry Geometry(bool serveTips = false) {
    // The view therefore spans days 0 to 10: day -1 lies at x = 90, day 12 at x = 220.
    CurveGeometry g;
    g.left = 100;
    g.right = 200;
    g.top = 0;
    g.bottom = 100;
    g.xPerSecond = 10.0 / SecondsPerDay;
    g.topValue = 100;
    g.yPerUnit = 1;
    g.serveTips = serveTips;
    return g;
}

struct Curve {
    std::vector<double> days, values;
    // The result points into this curve's vectors, so the curve must outlive it and the vectors
    // must not grow meanwhile. The flag is passed on unchecked; passing true for unordered days
    // would be a false promise.
    CurvePoints Points(bool sorted = true) const {
        CurvePoints c;
        c.setID = 1;
        c.dates = days.data();
        c.values = values.data();
        c.count = static_cast<int32_t>(days.size());
        c.sorted = sorted;
        return c;
    }
};

Curve Line(std::vector<double> days) {
    Curve c{std::move(days), {}};
    c.values.assign(c.days.size(), 50);
    return c;
}

CurveIndexes Walk(Recorder& r, const CurvePoints& points, std::vector<int32_t> cuts = {},
                  bool serveTips = false) {
    return WalkCurve(Geometry(serveTips), points, cuts, r);
}

TEST(CurveWalk, PointsAllLeftOfTheViewDrawNothingAndHaveNoIndexes) {
    for (bool sorted : {true, false}) {
        const Curve c = Line({-5, -4, -3});
        Recorder r;
        const CurveIndexes ix = Walk(r, c.Points(sorted));
        EXPECT_EQ(ix.from, -1);
        EXPECT_EQ(ix.to, -1);
        EXPECT_TRUE(r.Visible(100, 200).empty());
    }
}

// Day 2 (x = 120) is the first point in view, at index 3, so from is 2, the point its entering
// segment starts at. The last point in view is day 5 at index 4, which is to; the segment on to x
// = 220 is still drawn.
TEST(CurveWalk, APointEnteringTheViewDrawsItsSegmentAndTakesTheIndexBefore) {
    for (bool sorted : {true, false}) {
        const Curve c = Line({-6, -3, -1, 2, 5, 12, 13});
        Recorder r;
        const CurveIndexes ix = Walk(r, c.Points(sorted));
        EXPECT_EQ(ix.from, 2);
        EXPECT_EQ(ix.to, 4);
        const std::vector<Drawn> expected{
            {{90, 50}, {120, 50}}, {{120, 50}, {150, 50}}, {{150, 50}, {220, 50}}};
        EXPECT_EQ(r.Visible(100, 200), expected) << "sorted " << sorted;
    }
}

// The indexes depend on points in view, not on segments: the line from x = 80 to 250 crosses the
// whole plot, yet both stay -1.
TEST(CurveWalk, ASegmentFromLeftOfTheViewToRightOfItIsDrawn) {
    for (bool sorted : {true, false}) {
        const Curve c = Line({-4, -2, 15, 16});
        Recorder r;
        const CurveIndexes ix = Walk(r, c.Points(sorted));
        EXPECT_EQ(ix.from, -1);
        EXPECT_EQ(ix.to, -1);
        EXPECT_EQ(r.Visible(100, 200), (std::vector<Drawn>{{{80, 50}, {250, 50}}}));
    }
}

// Cut 3 drops the segment from index 2 to 3 (x = 130 to 140) and leaves the index range alone.
// Here from is 0 because no point comes before the first one in view.
TEST(CurveWalk, ASeparatorRemovesOnlyTheSegmentLeadingToItsPoint) {
    const Curve c = Line({1, 2, 3, 4, 5});
    Recorder r;
    const CurveIndexes ix = Walk(r, c.Points(), {3});
    const std::vector<Drawn> expected{{{110, 50}, {120, 50}}, {{120, 50}, {130, 50}}, {{140, 50}, {150, 50}}};
    EXPECT_EQ(r.segments, expected);
    EXPECT_EQ(ix.from, 0);
    EXPECT_EQ(ix.to, 4);
}

// Day 1.02 is 10.2 pixels from the left edge and truncates to x = 110, onto the two points of day
// 1. All three keep their own marker and hot point, while days -1 and 30 lie outside the view and
// get none.
TEST(CurveWalk, AlwaysBigPointsMarksEveryPointInViewAlsoWhereTheyOverlap) {
    Curve c = Line({-1, 1, 1, 1.02, 3, 30});
    CurvePoints points = c.Points();
    points.alwaysBigPoints = true;
    Recorder r;
    Walk(r, points);
    EXPECT_EQ(r.markers, (std::vector<QPoint>{{110, 50}, {110, 50}, {110, 50}, {130, 50}}));
    const std::vector<Hot> expected{
        {{110, 50}, 2, 1}, {{110, 50}, 2, 2}, {{110, 50}, 2, 3}, {{130, 50}, 2, 4}};
    EXPECT_EQ(r.hotPoints, expected);
}

TEST(CurveWalk, ServeTipsGivesDensePointsOneHotPixelAndSparseOnesABlock) {
    // The points fall at x = 110, 113, 120, 130, 135 and 200. The distance to the previous point
    // decides: 135 is exactly 5 from 130, which is not above 5, so it gets one pixel. The last
    // point lies on the right edge and still counts as in view.
    const Curve c = Line({1, 1.3, 2, 3, 3.5, 10});
    Recorder r;
    Walk(r, c.Points(), {}, true);
    // The first point's own pixel, then per point: spacing above 5 pixels gives a 5 x 5 block.
    // Point 0 is tested against the mirror of point 1 (3 pixels away).
    const std::vector<Hot> expected{{{110, 50}, 0, 0}, {{110, 50}, 0, 0}, {{113, 50}, 0, 1},
                                    {{120, 50}, 2, 2}, {{130, 50}, 2, 3}, {{135, 50}, 0, 4},
                                    {{200, 50}, 2, 5}};
    EXPECT_EQ(r.hotPoints, expected);
    EXPECT_TRUE(r.markers.empty());
}

TEST(CurveWalk, WithoutTipsOrBigPointsOnlyASinglePointHasHotPixels) {
    Recorder many;
    const Curve c = Line({1, 2, 3});
    Walk(many, c.Points());
    EXPECT_TRUE(many.hotPoints.empty());

    // A lone point gets its hot block and marker even at x = -100, far left of the view, but no
    // index.
    Recorder single;
    const Curve one = Line({-20});
    CurvePoints points = one.Points();
    points.bigPoints = true;
    const CurveIndexes ix = Walk(single, points);
    EXPECT_EQ(single.hotPoints, (std::vector<Hot>{{{-100, 50}, 2, 0}}));
    EXPECT_EQ(single.markers, (std::vector<QPoint>{{-100, 50}}));
    EXPECT_EQ(ix.from, -1);
}

TEST(CurveWalk, AnInvisibleSetKeepsOnlyTheFirstPointsHotPixel) {
    const Curve c = Line({1, 2, 3});
    CurvePoints points = c.Points();
    points.visible = false;
    points.bigPoints = true;
    Recorder r;
    Walk(r, points, {}, true);
    EXPECT_EQ(r.hotPoints, (std::vector<Hot>{{{110, 50}, 0, 0}}));
    EXPECT_TRUE(r.markers.empty());
}

// The dates are out of order, so the curve is passed as unsorted. The first x is held at 1 << 30;
// mirroring the second point about it doubles that to 2^31, already one more than an int32_t
// holds.
TEST(CurveWalk, PointsFarOutsideStayInPixelRange) {
    // A first point at the far end of the pixel range: its mirror must not overflow.
    const Curve c = Line({1e12, -1e12, 3});
    CurvePoints points = c.Points(false);
    points.bigPoints = true;
    Recorder r;
    Walk(r, points, {}, true);
    EXPECT_EQ(r.hotPoints.front().centre.x(), 1 << 30);
}

TEST(CurveWalk, PointsTruncateToWholeSecondsAndBeforeTheAxisGoOneLower) {
    // At one pixel per second from x = 0, x is the second itself. A date 1e-7 s short of second 11
    // still counts as 11, which absorbs rounding in the day fraction. Plain truncation would put
    // -0.2 in column 0 together with +0.2; going one lower gives -1.
    CurveGeometry g = Geometry();
    g.xPerSecond = 1;
    g.left = 0;
    EXPECT_EQ(PointPosition(g, 10.4 / SecondsPerDay, 0).x(), 10);
    EXPECT_EQ(PointPosition(g, 10.6 / SecondsPerDay, 0).x(), 10);
    EXPECT_EQ(PointPosition(g, (11 - 1e-7) / SecondsPerDay, 0).x(), 11);
    EXPECT_EQ(PointPosition(g, -0.2 / SecondsPerDay, 0).x(), -1);
    EXPECT_EQ(PointPosition(g, -1.2 / SecondsPerDay, 0).x(), -2);
}

// The walk's segments drawn into an image through the per-column sink.
struct Pixels {
    QImage image{320, 120, QImage::Format_ARGB32_Premultiplied};
    CurveIndexes indexes;
};

// Both modes get the same summary and sink, so collapse is the only difference between two
// pictures of one curve. The summary is held by pointer and has to live until the walk ends.
Pixels DrawWalk(const Curve& c, const std::vector<int32_t>& cuts, bool collapse) {
    Pixels out;
    out.image.fill(Qt::white);
    QPainter painter(&out.image);
    std::optional<PixelCanvas> canvas = PixelCanvas::For(painter, out.image.rect());
    SegmentSink sink(painter, CurveDetail::PerColumn, &*canvas, 0xFF000000);
    struct {
        SegmentSink& sink;
        void Segment(const QPoint& a, const QPoint& b) { sink.Segment(a, b); }
        void Marker(const QPoint&) {}
        void HotPoint(const QPoint&, int32_t, int32_t) {}
    } visitor{sink};
    CurveGeometry g = Geometry();
    g.right = 300;
    const ValueSummary summary(c.values);
    CurvePoints points = c.Points();
    points.summary = &summary;
    out.indexes = WalkCurve(g, points, cuts, visitor, collapse);
    // The sink may still hold back segments of the last column; they must reach the canvas before
    // the image is compared.
    sink.Flush();
    return out;
}

TEST(CurveWalk, TakingAColumnAtOnceGivesThePixelsAndIndexesOfTheWalkPointByPoint) {
    testing_support::EnsureApplication();
    // A fixed seed makes every run use the same curves, so a reported trial number can be
    // reproduced.
    std::mt19937 random(5);
    for (int trial = 0; trial < 50; ++trial) {
        Curve c;
        // Many points to a column, values on a coarse grid so that equal pixels follow each other.
        const int count = 200 + static_cast<int>(random() % 400);
        // Starts from day -3 to 2, so some curves begin left of the view and others inside it. A
        // step of 0.023 days is 0.23 pixels, about four points to a column; every 97th value gets
        // 40 added as a spike.
        const double start = -3.0 + static_cast<double>(random() % 6);
        for (int i = 0; i < count; ++i) {
            c.days.push_back(start + i * 0.023);
            c.values.push_back(static_cast<double>(random() % 5) * 7 + (i % 97 == 0 ? 40 : 0));
        }
        std::vector<int32_t> cuts;
        for (int k = 0; k < 5; ++k)
            cuts.push_back(static_cast<int32_t>(random() % count));
        // Brings the separators into ascending index order. Draws can repeat, so a list may hold
        // the same index twice.
        std::sort(cuts.begin(), cuts.end());
        const Pixels pointByPoint = DrawWalk(c, cuts, false);
        const Pixels columns = DrawWalk(c, cuts, true);
        EXPECT_TRUE(pointByPoint.image == columns.image) << "trial " << trial;
        EXPECT_EQ(pointByPoint.indexes.from, columns.indexes.from) << "trial " << trial;
        EXPECT_EQ(pointByPoint.indexes.to, columns.indexes.to) << "trial " << trial;
    }
}

} // namespace
