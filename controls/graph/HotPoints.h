#pragma once

#include "CurveWalk.h"
#include "GraphRecords.h"

#include <optional>
#include <vector>

// The hot points of the last drawing: the pixels of drawn points that the tool
// tip and the values table look up under the mouse. Rather than a list of
// millions of pixels rebuilt at every redraw, the drawing keeps what it drew
// (geometry and the set's arrays, shared) and a search walks the curves again,
// giving the answers that the newest-first list would give.
namespace graph {

class HotPoints {
public:
    struct DrawnCurve {
        CurveGeometry geometry;
        CurvePoints flags; // pointers are refreshed from the arrays below
        PointArray dates;
        PointArray values;
    };

    void Clear() { curves_.clear(); }
    void Add(const CurveGeometry& geometry, const SetRecord& set);

    // The newest hot point on exactly that pixel.
    std::optional<HotPointRecord> At(int32_t x, int32_t y) const;
    // The newest hot point of the set in that pixel column.
    std::optional<HotPointRecord> InColumn(int32_t x, int32_t setID) const;
    // Every hot point, newest first, as the list would hold them.
    std::vector<HotPointRecord> All() const;

private:
    // Only the points near column x can have a hot pixel there.
    template <typename Match>
    std::optional<HotPointRecord> Newest(Match match, int32_t x, std::optional<int32_t> onlySet) const;

    std::vector<DrawnCurve> curves_;
};

} // namespace graph
