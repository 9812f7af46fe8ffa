#pragma once

#include "ColumnDates.h"
#include "CurveGeometry.h"
#include "ValueSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

// The walk along one curve that the drawing and the hot-point search share: it
// decides per point which segments are drawn, which points get markers and hot
// points, and the first and last index in view. A visitor receives the results.
namespace graph {

struct CurvePoints {
    int32_t setID = 0;
    const double* dates = nullptr;
    const double* values = nullptr;
    int32_t count = 0;
    bool sorted = false;
    bool visible = true;
    bool bigPoints = false;
    bool alwaysBigPoints = false;
    // Where there is one, a sorted set's pixel columns are read from it.
    const ValueSummary* summary = nullptr;
    // Where there are some, the drawing's column dates, which find a column's end.
    const ColumnDates* columnDates = nullptr;
};

struct CurveIndexes {
    int32_t from = -1;
    int32_t to = -1;
};

constexpr int32_t kSinglePointHotRadius = 2;
// How far ahead of a dense curve's walk its arrays are fetched, in columns.
constexpr int32_t kColumnsAhead = 4;

// Pixel columns from first to last, both included.
struct ColumnRange {
    int32_t first;
    int32_t last;
};

// The visitor offers Segment(from, to), Marker(centre), HotPoint(centre, radius, index);
// radius 0 is the single pixel. cuts holds the set's separator indexes, sorted.
// With collapseColumns, a run of points in one pixel column of a sorted set with
// a summary is passed on as the chain from its first point over its lowest and
// highest pixel to its last point: the same pixels, but without the runs'
// single hot pixels, and read from the summary rather than point by point.
// With onlyColumns, a sorted set is walked only where its points fall in those
// columns (and from the point before them): the hot points there are the same,
// the segments and indexes are not.
template <typename Visitor>
CurveIndexes WalkCurve(const CurveGeometry& g, const CurvePoints& c, std::span<const int32_t> cuts,
                       Visitor& visitor, bool collapseColumns = false,
                       std::optional<ColumnRange> onlyColumns = std::nullopt) {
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
        const int32_t searchLeft = onlyColumns ? std::max(g.left, onlyColumns->first) : g.left;
        const int32_t searchRight = onlyColumns ? std::min(g.right, onlyColumns->last) : g.right;
        int32_t lo = 0, hi = c.count;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (position(mid).x() < searchLeft)
                lo = mid + 1;
            else
                hi = mid;
        }
        begin = std::max(lo - 1, 0);
        hi = c.count;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (position(mid).x() <= searchRight)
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
    const bool collapse =
        collapseColumns && c.summary && c.sorted && !c.alwaysBigPoints && std::isfinite(g.yPerUnit);
    // The last index after i whose point lies in column x (the times are sorted).
    // Columns of a curve hold about as many points as the one before: the search
    // looks there first, then gallops away from it and halves, so that it reads
    // the times near the column's end only.
    int32_t runGuess = 1;
    const ColumnDates* columnDates = c.columnDates && c.columnDates->Fits(g) ? c.columnDates : nullptr;
    auto lastInColumn = [&](int32_t i, int32_t x) {
        auto inColumn = [&](int32_t k) {
            return columnDates ? columnDates->Holds(x, c.dates[k]) : PixelX(g, c.dates[k]) == x;
        };
        // The times and values a few columns on, asked for while this one is read.
        const int32_t ahead = std::min(i + kColumnsAhead * runGuess, end);
        __builtin_prefetch(c.dates + ahead);
        __builtin_prefetch(c.values + ahead);
        int32_t known = i, beyond = end + 1;
        const int32_t guess = std::min(i + runGuess, end);
        if (guess > i && inColumn(guess)) {
            known = guess;
            for (int32_t step = 1; known + step <= end; step *= 2) {
                if (!inColumn(known + step)) {
                    beyond = known + step;
                    break;
                }
                known += step;
            }
        } else if (guess > i) {
            beyond = guess;
            for (int32_t step = 1; beyond - step > known; step *= 2) {
                if (inColumn(beyond - step)) {
                    known = beyond - step;
                    break;
                }
                beyond -= step;
            }
        }
        while (beyond - known > 1) {
            const int32_t mid = known + (beyond - known) / 2;
            (inColumn(mid) ? known : beyond) = mid;
        }
        runGuess = std::max(known - i, 1);
        return known;
    };
    // While result.to stands at the end of a column taken at once, the first
    // index of that column: the last point whose pixel differs from its
    // predecessor's is looked for only if no later point takes its place.
    int32_t toColumnStart = -1;
    // Takes the points i+1 .. last of p's column at once; false where they must go one by one.
    auto collapseRun = [&](int32_t i, int32_t last, const QPoint& p) {
        const auto nextCut = std::lower_bound(cuts.begin(), cuts.end(), i + 1);
        if (nextCut != cuts.end() && *nextCut <= last)
            return false;
        const ValueRun run = c.summary->Extremes(c.values, i + 1, last + 1);
        if (!run.finite)
            return false;
        const int32_t y1 = PixelY(g, run.low), y2 = PixelY(g, run.high);
        const QPoint top(p.x(), std::min(y1, y2)), bottom(p.x(), std::max(y1, y2));
        const QPoint lastPoint(p.x(), PixelY(g, c.values[last]));
        // Pixels follow the values in order: unless the lowest, the highest and the
        // first point share one pixel, some point leaves its predecessor's pixel.
        if (top != bottom || top != p) {
            result.to = last;
            toColumnStart = i;
            drawing = true;
            visitor.Segment(p, top);
            visitor.Segment(top, bottom);
            visitor.Segment(bottom, lastPoint);
        }
        previous = lastPoint;
        return true;
    };
    for (int32_t i = begin == 0 ? 0 : begin + 1; i <= end; ++i) {
        // A dense curve's next point mostly lies in the next column: two date comparisons tell.
        const int32_t nextX = previous.x() + 1;
        const QPoint p = columnDates && g.left <= nextX && nextX <= g.right &&
                                 columnDates->Holds(nextX, c.dates[i])
                             ? QPoint(nextX, PixelY(g, c.values[i]))
                             : position(i);
        if (p != previous) {
            while (cut != cuts.end() && *cut < i)
                ++cut;
            if (cut == cuts.end() || *cut != i) {
                bool drawn = false;
                if (inside(p)) {
                    if (result.from == -1)
                        result.from = i - 1;
                    result.to = i;
                    toColumnStart = -1;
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
    if (toColumnStart != -1) {
        const int32_t lastY = PixelY(g, c.values[result.to]);
        while (result.to > toColumnStart + 1 && PixelY(g, c.values[result.to - 1]) == lastY)
            --result.to;
    }
    return result;
}

} // namespace graph
