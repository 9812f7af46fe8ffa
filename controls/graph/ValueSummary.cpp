/*
 * Builds a pyramid of lowest and highest values and answers range queries from it. The constructor
 * reads every value once into runs, then joins groups of runs level by level until one is left.
 * Extremes reads the loose points at both ends from the caller's array and the middle from the
 * pyramid, so that array must still hold the values summarised.
 */
#include "ValueSummary.h"

#include <algorithm>
#include <limits>

namespace graph {
namespace {

constexpr int32_t kRun = 16;
constexpr int32_t kFanout = 4;
constexpr double kNotFinite = std::numeric_limits<double>::quiet_NaN();

} // namespace

ValueSummary::ValueSummary(std::span<const double> values) {
    std::vector<Extent> runs;
    // Rounded up for a shorter last run: 33 values need 3 runs.
    runs.reserve((values.size() + kRun - 1) / kRun);
    for (size_t first = 0; first < values.size(); first += kRun) {
        const size_t last = std::min(first + kRun, values.size());
        const ValueRun run = ValueExtremes(values.data() + first, values.data() + last);
        runs.push_back(run.finite ? Extent{run.low, run.high} : Extent{kNotFinite, kNotFinite});
    }
    // Pushed even when empty, so levels_.back() below is valid for an empty set.
    levels_.push_back(std::move(runs));
    while (levels_.back().size() > 1) {
        const std::vector<Extent>& below = levels_.back();
        std::vector<Extent> above;
        above.reserve((below.size() + kFanout - 1) / kFanout);
        for (size_t first = 0; first < below.size(); first += kFanout) {
            Extent e = below[first];
            for (size_t k = first + 1; k < std::min(first + kFanout, below.size()); ++k) {
                const Extent& next = below[k];
                // Tested explicitly, because std::min and std::max can pass over a NaN, depending
                // on the order of their arguments.
                if (std::isnan(e.low) || std::isnan(next.low))
                    e = {kNotFinite, kNotFinite};
                else
                    e = {std::min(e.low, next.low), std::max(e.high, next.high)};
            }
            above.push_back(e);
        }
        // The push may move the vectors inside levels_, so below must not be used after it.
        levels_.push_back(std::move(above));
    }
}

ValueRun ValueSummary::Extremes(const double* values, int32_t first, int32_t last) const {
    // Runs that lie whole inside [first, last), from the finest level up; the points
    // before the first such run and after the last one are read one by one.
    int32_t run = (first + kRun - 1) / kRun;
    // For [5, 200) run is 1 and runEnd 12: points 5 to 15 and 192 to 199 are read singly.
    int32_t runEnd = last / kRun;
    if (runEnd - run < 2)
        return ValueExtremes(values + first, values + last);
    ValueRun result{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), true};
    auto merge = [&](const ValueRun& part) {
        result = {std::min(result.low, part.low), std::max(result.high, part.high),
                  result.finite && part.finite};
    };
    if (first < run * kRun)
        merge(ValueExtremes(values + first, values + run * kRun));
    if (runEnd * kRun < last)
        merge(ValueExtremes(values + runEnd * kRun, values + last));
    auto take = [&](const Extent& e) { merge({e.low, e.high, !std::isnan(e.low)}); };
    for (const std::vector<Extent>& level : levels_) {
        // Stops once a value that is not finite turns up; low and high then need not cover the
        // whole range.
        if (run >= runEnd || !result.finite)
            break;
        // Takes runs until both ends fall on a group boundary, where the next level can go on.
        // Runs 1 to 11 give 1, 2 and 3 here, then runs 1 and 2 of the next level, which stand for
        // 4 to 11.
        for (; run < runEnd && run % kFanout != 0; ++run)
            take(level[run]);
        for (; runEnd > run && runEnd % kFanout != 0; --runEnd)
            take(level[runEnd - 1]);
        run /= kFanout;
        runEnd /= kFanout;
    }
    return result;
}

size_t ValueSummary::Bytes() const {
    size_t bytes = 0;
    for (const std::vector<Extent>& level : levels_)
        bytes += level.size() * sizeof(Extent);
    return bytes;
}

} // namespace graph
