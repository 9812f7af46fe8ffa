#pragma once

#include "CurveGeometry.h"

#include <cstdint>
#include <vector>

// Where each pixel column of one drawing's time axis begins, as a date: the
// least date that the curve walk puts into that column or right of it. Made
// once per drawing and shared by every set, it lets a dense curve find the
// ends of its columns by comparing dates rather than converting each one.
namespace graph {

class ColumnDates {
public:
    // Empty where the axis has no such dates (a time scale that is not finite).
    explicit ColumnDates(const CurveGeometry& g);

    bool Empty() const { return begins_.empty(); }
    // For a geometry with this time axis and these plot columns.
    bool Fits(const CurveGeometry& g) const {
        return g.left == left_ && g.right + 2 - g.left == static_cast<int64_t>(begins_.size()) &&
               g.axisXmin == axisXmin_ && g.xPerSecond == xPerSecond_;
    }
    // PixelX(date) == x, for left <= x <= right.
    bool Holds(int32_t x, double date) const {
        const double* begin = begins_.data() + (x - left_);
        return begin[0] <= date && date < begin[1];
    }

private:
    int32_t left_ = 0;
    double axisXmin_ = 0.0, xPerSecond_ = 0.0;
    std::vector<double> begins_; // columns left .. right + 1
};

} // namespace graph
