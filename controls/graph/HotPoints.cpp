/*
 * Answers which drawn point lies under a pixel by walking the kept curves again. Add stores the
 * geometry, flags and shared arrays of a set as it was drawn; At and InColumn walk the columns
 * near the mouse, and All walks everything. Curves are walked in the order they were added, so a
 * later match counts as newer.
 */
#include "HotPoints.h"

#include <algorithm>

namespace graph {
namespace {

// The stored flags hold null pointers, so each walk takes them from the arrays. They stay valid as
// long as the curve keeps those arrays.
CurvePoints PointsOf(const HotPoints::DrawnCurve& curve) {
    CurvePoints points = curve.flags;
    points.dates = curve.dates ? curve.dates->data() : nullptr;
    points.values = curve.values ? curve.values->data() : nullptr;
    return points;
}

// Collects what a walk emits as hot points; segments and markers are of no interest.
template <typename OnHotPoint> struct HotPointVisitor {
    OnHotPoint onHotPoint;
    void Segment(const QPoint&, const QPoint&) {}
    void Marker(const QPoint&) {}
    void HotPoint(const QPoint& centre, int32_t radius, int32_t index) { onHotPoint(centre, radius, index); }
};

template <typename OnHotPoint>
void WalkHotPoints(const HotPoints::DrawnCurve& curve, OnHotPoint onHotPoint,
                   std::optional<ColumnRange> columns = std::nullopt) {
    HotPointVisitor<OnHotPoint> visitor{onHotPoint};
    WalkCurve(curve.geometry, PointsOf(curve), {}, visitor, false, columns);
}

// The columns whose points can own a hot pixel in column x: a marker's block reaches a columns either side.
ColumnRange ColumnsAround(const CurveGeometry& geometry, int32_t x) {
    // The larger of the two reaches, so that neither a marker nor a single point is missed. A
    // marker size of 9 reaches at least 4 columns, from 96 to 104 around column 100.
    const int32_t reach = std::max(geometry.markerSize / 2, kSinglePointHotRadius);
    return {x - reach, x + reach};
}

} // namespace

// Sharing the arrays keeps the drawn points alive when the set gets new ones or is removed.
void HotPoints::Add(const CurveGeometry& geometry, const SetRecord& set) {
    CurvePoints flags{set.setID,       nullptr,     nullptr,       set.Count,
                      set.DatesSorted, set.Visible, set.BigPoints, set.AlwaysBigPoints};
    curves_.push_back({geometry, flags, set.Dates, set.Values});
}

template <typename Match>
std::optional<HotPointRecord> HotPoints::Newest(Match match, int32_t x,
                                                std::optional<int32_t> onlySet) const {
    // Each match overwrites the one before, so the last in drawing order wins; the search must not
    // stop at the first.
    std::optional<HotPointRecord> newest;
    for (const DrawnCurve& curve : curves_) {
        if (onlySet && curve.flags.setID != *onlySet)
            continue;
        WalkHotPoints(
            curve,
            [&](const QPoint& centre, int32_t radius, int32_t index) {
                if (const std::optional<QPoint> pixel = match(centre, radius))
                    newest = HotPointRecord{pixel->x(), pixel->y(), curve.flags.setID, index};
            },
            ColumnsAround(curve.geometry, x));
    }
    return newest;
}

std::optional<HotPointRecord> HotPoints::At(int32_t x, int32_t y) const {
    return Newest(
        [&](const QPoint& c, int32_t r) -> std::optional<QPoint> {
            // The block includes its edges: a radius of 2 covers 5 by 5 pixels.
            if (std::abs(x - c.x()) <= r && std::abs(y - c.y()) <= r)
                return QPoint(x, y);
            return std::nullopt;
        },
        x, std::nullopt);
}

std::optional<HotPointRecord> HotPoints::InColumn(int32_t x, int32_t setID) const {
    // Within a block of one point the newest pixel of the column is its bottom one.
    return Newest(
        [&](const QPoint& c, int32_t r) -> std::optional<QPoint> {
            // The record carries the pixel, not the centre: a point at 40, 100 with radius 2,
            // asked for in column 41, gives 41, 102.
            if (std::abs(x - c.x()) <= r)
                return QPoint(x, c.y() + r);
            return std::nullopt;
        },
        x, setID);
}

std::vector<HotPointRecord> HotPoints::All() const {
    std::vector<HotPointRecord> all;
    for (const DrawnCurve& curve : curves_)
        WalkHotPoints(curve, [&](const QPoint& c, int32_t r, int32_t index) {
            // Rows run downwards within a column, so after the reversal the bottom pixel comes
            // first, the one InColumn returns. A radius of 2 adds 25 records for one point.
            for (int32_t dx = -r; dx <= r; ++dx)
                for (int32_t dy = -r; dy <= r; ++dy)
                    all.push_back({c.x() + dx, c.y() + dy, curve.flags.setID, index});
        });
    // The walk collects the oldest first; callers get the newest first.
    std::reverse(all.begin(), all.end());
    return all;
}

} // namespace graph
