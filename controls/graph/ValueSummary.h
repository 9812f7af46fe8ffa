#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The lowest and highest value of every run of 16 points of a set, and of runs
// 4, 16, 64 ... times as long. A pixel column that holds thousands of points
// reads a few runs rather than every point, so a redraw costs by the columns
// shown. Made once when a set's values arrive; it is about a twelfth of the
// set's own arrays.
namespace graph {

struct ValueRun {
    double low, high;
    bool finite; // no NaN or infinity among the values
};

// Lowest and highest of [first, last) (not empty), over four lanes so the
// comparisons of a long run overlap. The sum finds a NaN or an infinity,
// which min and max would pass over; only where it overflows are the values
// looked at one by one.
inline ValueRun ValueExtremes(const double* first, const double* last) {
    const double* const start = first;
    double low[4] = {*first, *first, *first, *first};
    double high[4] = {*first, *first, *first, *first};
    double sum[4] = {0, 0, 0, 0};
    for (; last - first >= 4; first += 4)
        for (int lane = 0; lane < 4; ++lane) {
            low[lane] = std::min(low[lane], first[lane]);
            high[lane] = std::max(high[lane], first[lane]);
            sum[lane] += first[lane];
        }
    for (; first != last; ++first) {
        low[0] = std::min(low[0], *first);
        high[0] = std::max(high[0], *first);
        sum[0] += *first;
    }
    return {std::min(std::min(low[0], low[1]), std::min(low[2], low[3])),
            std::max(std::max(high[0], high[1]), std::max(high[2], high[3])),
            std::isfinite(sum[0] + sum[1] + sum[2] + sum[3]) ||
                std::all_of(start, last, [](double v) { return std::isfinite(v); })};
}

class ValueSummary {
public:
    explicit ValueSummary(std::span<const double> values);

    // ValueExtremes of values[first, last) (not empty), values being the array summarised.
    ValueRun Extremes(const double* values, int32_t first, int32_t last) const;

    size_t Bytes() const;

private:
    // Both NaN where the run holds a value that is not finite.
    struct Extent {
        double low, high;
    };
    // Level k holds the runs of kRun * kFanout^k points; the last run of a level may be shorter.
    std::vector<std::vector<Extent>> levels_;
};

} // namespace graph
