#pragma once

#include "controls/graph/CurveWalk.h"

#include <algorithm>
#include <cmath>
#include <span>

// The curve walk as it was before pixel columns were read from a set's
// summary: it took the lowest and highest value of every column from all of
// the column's points. Kept only as the reference the drawing is compared with.
namespace graph_test::reference {

using namespace graph;

// The visitor offers Segment(from, to), Marker(centre), HotPoint(centre, radius, index);
// radius 0 is the single pixel. cuts holds the set's separator indexes, sorted.
// With collapseColumns, a run of points in one pixel column of a sorted set is
// passed on as the chain from its first point over its lowest and highest pixel
// to its last point: the same pixels, but without the runs' single hot pixels.
template <typename Visitor>
CurveIndexes WalkCurve(const CurveGeometry& g, const CurvePoints& c, std::span<const int32_t> cuts,
                       Visitor& visitor, bool collapseColumns) {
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

    // Markers of every point need the points one by one.
    const bool collapse = collapseColumns && c.sorted && !c.alwaysBigPoints && std::isfinite(g.yPerUnit);
    // The last index after i whose point lies in column x (the times are sorted).
    // Columns of a curve hold about as many points as the one before: the search
    // looks there first, then gallops and halves.
    int32_t runGuess = 1;
    auto lastInColumn = [&](int32_t i, int32_t x) {
        int32_t known = i, beyond = std::min(i + runGuess, end + 1);
        if (beyond <= end && PixelX(g, c.dates[beyond]) == x) {
            known = beyond;
            for (int32_t step = 1;; step *= 2) {
                beyond = known + step;
                if (beyond > end || PixelX(g, c.dates[beyond]) != x)
                    break;
                known = beyond;
            }
            beyond = std::min(beyond, end + 1);
        }
        while (beyond - known > 1) {
            const int32_t mid = known + (beyond - known) / 2;
            (PixelX(g, c.dates[mid]) == x ? known : beyond) = mid;
        }
        runGuess = std::max(known - i, 1);
        return known;
    };
    // Takes the points i+1 .. last of p's column at once; false where they must go one by one.
    auto collapseRun = [&](int32_t i, int32_t last, const QPoint& p) {
        const auto nextCut = std::lower_bound(cuts.begin(), cuts.end(), i + 1);
        if (nextCut != cuts.end() && *nextCut <= last)
            return false;
        if (!std::all_of(c.values + i + 1, c.values + last + 1, [](double v) { return std::isfinite(v); }))
            return false;
        const auto [lowest, highest] = std::minmax_element(c.values + i + 1, c.values + last + 1);
        const double low = *lowest, high = *highest;
        const int32_t y1 = PixelY(g, low), y2 = PixelY(g, high);
        const QPoint top(p.x(), std::min(y1, y2)), bottom(p.x(), std::max(y1, y2));
        const QPoint lastPoint(p.x(), PixelY(g, c.values[last]));
        // The last point whose pixel differs from its predecessor's.
        int32_t differing = last;
        for (int32_t y = lastPoint.y(); differing > i; --differing) {
            const int32_t before = differing - 1 == i ? p.y() : PixelY(g, c.values[differing - 1]);
            if (before != y)
                break;
        }
        if (differing > i) {
            result.to = differing;
            drawing = true;
            visitor.Segment(p, top);
            visitor.Segment(top, bottom);
            visitor.Segment(bottom, lastPoint);
        }
        previous = lastPoint;
        return true;
    };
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
        const QPoint before = i > 0         ? previous
                              : c.count > 1 ? MirrorOf(position(1), first)
                                            : first - QPoint(2 * S, 2 * S);
        if (anyMarks && (p != before || c.alwaysBigPoints) && inside(p)) {
            if (int64_t{p.x()} - before.x() > S || c.alwaysBigPoints) {
                visitor.HotPoint(p, a, i);
                if (c.bigPoints || c.alwaysBigPoints)
                    visitor.Marker(p);
            } else {
                visitor.HotPoint(p, 0, i);
            }
        }
        previous = p;
        if (collapse && result.from != -1 && inside(p)) {
            const int32_t last = lastInColumn(i, p.x());
            if (last > i + 1 && collapseRun(i, last, p))
                i = last;
        }
    }
    return result;
}

} // namespace graph_test::reference
