#pragma once

#include "AxisSteps.h"
#include "GraphDateTime.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

// The walk along one curve that the drawing and the hot-point search share: it
// decides per point which segments are drawn, which points get markers and hot
// points, and the first and last index in view. A visitor receives the results.
namespace graph {

// How a drawing maps a set's points to pixels.
struct CurveGeometry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    double axisXmin = 0.0; // days
    double xPerSecond = 0.0;
    double topValue = 0.0;
    double yPerUnit = 0.0;
    int32_t markerSize = 5; // S
    bool serveTips = false;
};

struct CurvePoints {
    int32_t setID = 0;
    const double* dates = nullptr;
    const double* values = nullptr;
    int32_t count = 0;
    bool sorted = false;
    bool visible = true;
    bool bigPoints = false;
    bool alwaysBigPoints = false;
};

struct CurveIndexes {
    int32_t from = -1;
    int32_t to = -1;
};

// Lifts a whole second that the day fraction missed by a rounding error above it before truncating.
constexpr double kSecondsEpsilon = 0.000005787;
constexpr int32_t kSinglePointHotRadius = 2;

inline QPoint PointPosition(const CurveGeometry& g, double date, double value) {
    const double difference = date - g.axisXmin;
    double seconds = std::trunc(difference * SecondsPerDay + kSecondsEpsilon);
    if (difference < 0)
        seconds -= 1;
    return {ToPixel(seconds * g.xPerSecond + g.left), ToPixel((g.topValue - value) * g.yPerUnit + g.top)};
}

// The visitor offers Segment(from, to), Marker(centre), HotPoint(centre, radius, index);
// radius 0 is the single pixel. cuts holds the set's separator indexes, sorted.
template <typename Visitor>
CurveIndexes WalkCurve(const CurveGeometry& g, const CurvePoints& c, std::span<const int32_t> cuts, Visitor& visitor) {
    CurveIndexes result;
    if (c.count <= 0)
        return result;
    const int32_t S = g.markerSize;
    const int32_t a = S / 2;
    auto position = [&](int32_t i) { return PointPosition(g, c.dates[i], c.values[i]); };
    auto inside = [&](const QPoint& p) { return g.left <= p.x() && p.x() <= g.right; };

    const QPoint first = position(0);
    if (g.serveTips)
        visitor.HotPoint(first, 0, 0);
    if (c.count == 1) {
        if (inside(first))
            result.from = result.to = 0;
        if (c.bigPoints || c.alwaysBigPoints)
            visitor.Marker(first);
        visitor.HotPoint(first, kSinglePointHotRadius, 0);
    }

    // Points left of the view and beyond the first one right of it draw nothing
    // that shows: where the times are sorted, the walk skips them.
    int32_t begin = 0;
    int32_t end = c.count - 1;
    if (c.sorted && c.count > 1) {
        int32_t lo = 0, hi = c.count;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (position(mid).x() < g.left)
                lo = mid + 1;
            else
                hi = mid;
        }
        begin = std::max(lo - 1, 0);
        hi = c.count;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (position(mid).x() <= g.right)
                lo = mid + 1;
            else
                hi = mid;
        }
        end = std::min(lo, c.count - 1);
    }

    QPoint previous = begin == 0 ? first : position(begin);
    const bool anyMarks = c.visible && (g.serveTips || c.bigPoints || c.alwaysBigPoints);
    bool drawing = true;
    auto cut = std::lower_bound(cuts.begin(), cuts.end(), begin == 0 ? 0 : begin + 1);
    for (int32_t i = begin == 0 ? 0 : begin + 1; i <= end; ++i) {
        const QPoint p = position(i);
        if (p != previous) {
            while (cut != cuts.end() && *cut < i)
                ++cut;
            if (cut == cuts.end() || *cut != i) {
                bool drawn = false;
                if (inside(p)) {
                    if (result.from == -1)
                        result.from = i - 1;
                    result.to = i;
                    if (i > 0) {
                        visitor.Segment(previous, p);
                        drawn = true;
                    }
                    drawing = true;
                } else {
                    if (drawing) {
                        visitor.Segment(previous, p);
                        drawn = true;
                    }
                    drawing = false;
                }
                if (!drawn && previous.x() <= g.left && p.x() > g.right)
                    visitor.Segment(previous, p);
            }
        }
        // The first point's marker test looks at its spacing to the second one.
        const QPoint before = i > 0 ? previous
                              : c.count > 1 ? 2 * first - position(1)
                                            : first - QPoint(2 * S, 2 * S);
        if (anyMarks && (p != before || c.alwaysBigPoints) && inside(p)) {
            if (p.x() - before.x() > S || c.alwaysBigPoints) {
                visitor.HotPoint(p, a, i);
                if (c.bigPoints || c.alwaysBigPoints)
                    visitor.Marker(p);
            } else {
                visitor.HotPoint(p, 0, i);
            }
        }
        previous = p;
    }
    return result;
}

} // namespace graph
