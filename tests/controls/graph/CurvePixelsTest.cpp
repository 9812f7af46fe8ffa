// The curves drawn from the benchmark's data, compared pixel for pixel with the
// reference walk's drawing, whose lines are written one by one: views at full
// range, zoomed and panned, markers on and off, one and two channels,
// thresholds and separators, screen and paper.
#include "controls/graph/ColumnDates.h"
#include "controls/graph/CurveDrawing.h"
#include "controls/graph/CurveWalk.h"
#include "controls/graph/GraphDateTime.h"
#include "controls/graph/HotPoints.h"

#include "ReferenceCurveWalk.h"
#include "ReferencePixelLine.h"
#include "WidgetApplication.h"
#include "bench/graph/BenchData.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace graph;

namespace {

// Enough of the benchmark's sets that curves cross and cover one another.
constexpr int kDrawnSets = 8;

struct Device {
    const char* name;
    QSize image;
    QRect plot;
    int32_t markerSize;
    bool paper;
};

const Device kScreen{"Screen", {1920, 1080}, QRect(QPoint(70, 20), QPoint(1850, 1000)), 5, false};
// A smaller page than a printer's keeps the test quick; pens and markers are the paper's.
const Device kPaper{"Paper", {2600, 1800}, QRect(QPoint(260, 90), QPoint(2500, 1600)), 25, true};

// A view as shares of the data's time range.
struct View {
    double start;
    double span;
};

const View kViews[] = {
    {0, 1},                                         // full view
    {0, 0.125},     {0.31, 0.125},   {0.88, 0.125}, // zoomed, panned to the end
    {-0.004, 0.01}, {0.5, 0.01},                    // over the start of the data
    {0.25, 0.001},  {0.9995, 0.001},                // points apart: markers show
};

struct Curve {
    std::shared_ptr<const std::vector<double>> dates, values;
    OleColor colour = 0;
    bool rightAxis = false;
    bool threshold = false;
    bool bigPoints = false;
    bool alwaysBigPoints = false;
    std::vector<int32_t> cuts;
    // Made as a set's values arrive; a threshold line has none.
    std::shared_ptr<const ValueSummary> summary;

    CurvePoints Points(int32_t setID) const {
        return {setID,     dates->data(),   values->data(), static_cast<int32_t>(dates->size()), true, true,
                bigPoints, alwaysBigPoints, summary.get()};
    }
};

std::shared_ptr<const std::vector<double>> Shared(std::vector<double> v) {
    return std::make_shared<const std::vector<double>>(std::move(v));
}

// The benchmark's first sets, one of them with values no column can be summed up
// by and a flat stretch, separators in two of them, and two threshold lines.
const std::vector<bench_graph::Series>& Data() {
    static const std::vector<bench_graph::Series> data = bench_graph::FirstSeries(kDrawnSets);
    return data;
}

std::vector<Curve> Curves(bool markers, bool twoChannels) {
    const auto& data = Data();
    std::vector<Curve> curves;
    for (int s = 0; s < kDrawnSets; ++s) {
        Curve c;
        c.dates = Shared(data[s].dates);
        c.values = Shared(data[s].values);
        c.colour = data[s].color;
        c.rightAxis = twoChannels && s % 2 == 1;
        c.bigPoints = markers;
        c.alwaysBigPoints = markers && s == bench_graph::kAlwaysBigPointsSet;
        curves.push_back(std::move(c));
    }
    std::vector<double> gaps = data[5].values;
    gaps[1000] = std::nan("");
    gaps[20000] = std::numeric_limits<double>::infinity();
    gaps[20001] = -std::numeric_limits<double>::infinity();
    std::fill(gaps.begin() + 30000, gaps.begin() + 34000, 12.5);
    curves[5].values = Shared(std::move(gaps));
    for (Curve& c : curves)
        c.summary = std::make_shared<const ValueSummary>(*c.values);
    curves[1].cuts = {0, 100, 30000, 30001, 65519};
    for (int32_t i = 2500; i < 65520; i += 5000)
        curves[3].cuts.push_back(i);
    const std::vector<double>& dates = data[0].dates;
    for (const double level : {20.0, 47.5}) {
        Curve line;
        line.dates = Shared({dates.front(), dates.back()});
        line.values = Shared({level, level});
        line.colour = 0x0000FF;
        line.threshold = true;
        line.rightAxis = twoChannels && level > 30;
        curves.push_back(std::move(line));
    }
    return curves;
}

CurveGeometry GeometryFor(const Device& device, const View& view, bool rightAxis) {
    const std::vector<double>& dates = Data()[0].dates;
    const double range = dates.back() - dates.front();
    const double from = dates.front() + view.start * range;
    const double seconds = std::max(std::round(view.span * range * SecondsPerDay), 1.0);
    // The left axis holds every drawn set, the right one spreads its sets wider.
    const double top = rightAxis ? 40 : 5.0 * kDrawnSets + 15;
    const double bottom = rightAxis ? -20 : -15;
    const QRect& p = device.plot;
    return {p.left(),
            p.top(),
            p.right(),
            p.bottom(),
            from,
            (p.right() - p.left()) / seconds,
            top,
            (p.bottom() - p.top()) / (top - bottom),
            device.markerSize,
            true};
}

struct Picture {
    QImage image;
    std::vector<CurveIndexes> indexes;
};

// Where a curve's segments go: straight into the image's pixels on screen,
// through the painter (image null) for paper and dashed lines.
struct Lines {
    QImage* image;
    QRect clip;
    QRgb colour;
};

// Every curve drawn in order as the chart draws it, each walked by walk(geometry, points, curve, visitor,
// lines); with keepByStrips, the canvas makes its writes strip by strip and runs of curves that go straight
// into pixels are walked at once into layers, as the chart's are.
template <typename Walk>
Picture Draw(const Device& device, const View& view, const std::vector<Curve>& curves, bool keepByStrips,
             Walk walk) {
    Picture picture{QImage(device.image, QImage::Format_ARGB32_Premultiplied), {}};
    picture.image.fill(Qt::white);
    QPainter painter(&picture.image);
    const QRect& p = device.plot;
    const QRect clip(p.left() + 1, p.top() - 1, p.right() - p.left() - 1, p.bottom() - p.top() + 2);
    painter.setClipRect(clip);
    std::optional<PixelCanvas> canvas = PixelCanvas::For(painter, clip);
    if (keepByStrips)
        canvas->KeepByStrips();
    // Paper goes through the painter as a printer's page does.
    auto direct = [&](size_t k) { return !device.paper && !curves[k].threshold; };
    picture.indexes.resize(curves.size());
    DrawInOrder(
        &*canvas, curves.size(), [&](size_t k) { return keepByStrips && direct(k); },
        [&](size_t k, PixelCanvas* layer) {
            const Curve& curve = curves[k];
            const int32_t setID = static_cast<int32_t>(k) + 1;
            const QColor colour(curve.colour & 0xFF, (curve.colour >> 8) & 0xFF, (curve.colour >> 16) & 0xFF);
            if (!layer) {
                const int width = device.paper ? 3 * (1 + setID % 5) : 1;
                QPen pen(colour, width, curve.threshold ? Qt::DashLine : Qt::SolidLine);
                pen.setCosmetic(width == 1);
                painter.setPen(pen);
            }
            PixelCanvas* pixels = layer ? layer : &*canvas;
            const CurvePaint paint{CurveDetail::PerColumn,
                                   direct(k) ? pixels : nullptr,
                                   device.paper ? nullptr : pixels,
                                   colour,
                                   true,
                                   device.markerSize};
            const CurveGeometry geometry = GeometryFor(device, view, curve.rightAxis);
            const ColumnDates columnDates(geometry);
            CurvePoints points = curve.Points(setID);
            points.columnDates = &columnDates;
            const Lines lines{direct(k) ? &picture.image : nullptr, clip, colour.rgba()};
            picture.indexes[k] = PaintCurve(painter, paint, [&](CurveVisitor& visitor) {
                return walk(geometry, points, curve, visitor, lines);
            });
        });
    canvas->Flush();
    return picture;
}

// The reference walk's segments, each written line by line into the image
// where the chart writes pixels itself; its markers as the chart draws them.
struct ReferenceLines {
    const Lines& lines;
    CurveVisitor& chart;
    void Segment(const QPoint& from, const QPoint& to) {
        if (lines.image)
            graph_test::reference::PixelLine(*lines.image, lines.clip, QLine(from, to), lines.colour);
        else
            chart.Segment(from, to);
    }
    void Marker(const QPoint& centre) { chart.Marker(centre); }
    void HotPoint(const QPoint&, int32_t, int32_t) {}
};

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

struct Case {
    const Device* device;
    bool markers;
    bool twoChannels;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.device->name) + (c.markers ? "WithMarkers" : "") +
           (c.twoChannels ? "TwoChannels" : "");
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.device->name << (c.markers ? " with markers" : "") << (c.twoChannels ? ", two channels" : "");
}

class CurvePixels : public ::testing::TestWithParam<Case> {};

TEST_P(CurvePixels, TheDrawingEqualsTheReferenceWalksPixelForPixel) {
    testing_support::EnsureApplication();
    const Case& c = GetParam();
    const std::vector<Curve> curves = Curves(c.markers, c.twoChannels);
    for (const View& view : kViews) {
        const Picture drawn = Draw(
            *c.device, view, curves, true,
            [](const CurveGeometry& g, const CurvePoints& points, const Curve& curve, CurveVisitor& visitor,
               const Lines&) { return WalkCurve(g, points, curve.cuts, visitor, true); });
        const Picture reference =
            Draw(*c.device, view, curves, false,
                 [](const CurveGeometry& g, const CurvePoints& points, const Curve& curve,
                    CurveVisitor& visitor, const Lines& lines) {
                     ReferenceLines reference{lines, visitor};
                     return graph_test::reference::WalkCurve(g, points, curve.cuts, reference, true);
                 });
        const std::string name =
            "view from " + std::to_string(view.start) + " over " + std::to_string(view.span);
        if (drawn.image != reference.image)
            ADD_FAILURE() << name << ": " << DifferingPixels(drawn.image, reference.image)
                          << " pixels differ";
        for (size_t k = 0; k < curves.size(); ++k) {
            EXPECT_EQ(drawn.indexes[k].from, reference.indexes[k].from) << name << ", set " << k;
            EXPECT_EQ(drawn.indexes[k].to, reference.indexes[k].to) << name << ", set " << k;
        }
    }
}

// Paper draws with the painter's wide pens, which is slow: with markers it covers the rest.
INSTANTIATE_TEST_SUITE_P(Views, CurvePixels,
                         ::testing::Values(Case{&kScreen, false, false}, Case{&kScreen, false, true},
                                           Case{&kScreen, true, false}, Case{&kScreen, true, true},
                                           Case{&kPaper, true, false}, Case{&kPaper, true, true}),
                         CaseName);

struct HotList {
    int32_t setID = 0;
    std::vector<HotPointRecord>* all;
    void Segment(const QPoint&, const QPoint&) {}
    void Marker(const QPoint&) {}
    void HotPoint(const QPoint& c, int32_t r, int32_t index) {
        for (int32_t dx = -r; dx <= r; ++dx)
            for (int32_t dy = -r; dy <= r; ++dy)
                all->push_back({c.x() + dx, c.y() + dy, setID, index});
    }
};

TEST(CurveHotPoints, WhereMarkersShowTheyAreTheReferenceWalksList) {
    const std::vector<Curve> curves = Curves(true, true);
    for (const View& view : {kViews[6], kViews[7]}) {
        HotPoints hot;
        std::vector<HotPointRecord> expected;
        for (size_t k = 0; k < curves.size(); ++k) {
            const Curve& curve = curves[k];
            SetRecord set;
            set.setID = static_cast<int32_t>(k) + 1;
            set.Dates = curve.dates;
            set.Values = curve.values;
            set.Count = static_cast<int32_t>(curve.dates->size());
            set.BigPoints = curve.bigPoints;
            set.AlwaysBigPoints = curve.alwaysBigPoints;
            const CurveGeometry geometry = GeometryFor(kScreen, view, curve.rightAxis);
            hot.Add(geometry, set);
            HotList list{set.setID, &expected};
            graph_test::reference::WalkCurve(geometry, curve.Points(set.setID), {}, list, false);
        }
        std::reverse(expected.begin(), expected.end());
        ASSERT_GT(expected.size(), 1000u);
        EXPECT_EQ(hot.All(), expected);
        // The newest hot point at a pixel and in a set's column, as the tool tip and the table ask.
        for (size_t n = 0; n < expected.size(); n += expected.size() / 97) {
            const HotPointRecord& sample = expected[n];
            const auto at = std::find_if(expected.begin(), expected.end(), [&](const HotPointRecord& h) {
                return h.PixelX == sample.PixelX && h.PixelY == sample.PixelY;
            });
            EXPECT_EQ(hot.At(sample.PixelX, sample.PixelY), *at);
            const auto column = std::find_if(expected.begin(), expected.end(), [&](const HotPointRecord& h) {
                return h.PixelX == sample.PixelX && h.setID == sample.setID;
            });
            EXPECT_EQ(hot.InColumn(sample.PixelX, sample.setID), *column);
        }
    }
}

} // namespace
