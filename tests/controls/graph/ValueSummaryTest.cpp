// A set's summary answers the lowest and highest value of any stretch of its
// points as reading every point would, also where values are not finite, and
// costs at most a quarter of the set's own arrays.
#include "controls/graph/ValueSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace graph;

namespace {

ValueRun EveryPoint(const std::vector<double>& values, int32_t first, int32_t last) {
    const auto begin = values.begin() + first, end = values.begin() + last;
    if (!std::all_of(begin, end, [](double v) { return std::isfinite(v); }))
        return {0, 0, false};
    const auto [low, high] = std::minmax_element(begin, end);
    return {*low, *high, true};
}

struct Case {
    const char* name;
    int32_t count;
    // Indexes given a value that is not finite.
    std::vector<int32_t> notFinite;
    // The values lie between -magnitude and magnitude.
    double magnitude = 50;
};

const Case kCases[] = {
    {"one point", 1, {}},
    {"shorter than a run", 11, {}},
    {"several levels", 5000, {}},
    {"a NaN", 3000, {1234}},
    {"infinities at the ends", 3000, {0, 2999}},
    {"a NaN among the coarse runs", 70000, {40001}},
    {"values near the largest double", 3000, {}, 1.5e308},
};

TEST(ValueSummary, AnyStretchHasTheExtremesOfItsPoints) {
    std::mt19937 random(11);
    for (const Case& c : kCases) {
        std::vector<double> values(c.count);
        for (double& v : values)
            v = c.magnitude * std::uniform_real_distribution<double>(-1, 1)(random);
        for (const int32_t i : c.notFinite)
            values[i] = i % 2 ? std::nan("") : -std::numeric_limits<double>::infinity();
        const ValueSummary summary(values);
        for (int trial = 0; trial < 2000; ++trial) {
            // Short stretches as often as long ones.
            const int32_t length = 1 + static_cast<int32_t>(random() % (trial % 2 ? 40 : c.count));
            const int32_t first = static_cast<int32_t>(random() % (c.count - std::min(length, c.count) + 1));
            const int32_t last = std::min(first + length, c.count);
            const ValueRun expected = EveryPoint(values, first, last);
            const ValueRun got = summary.Extremes(values.data(), first, last);
            const std::string where = std::string(c.name) + ", points " + std::to_string(first) + " .. " +
                                      std::to_string(last - 1);
            ASSERT_EQ(got.finite, expected.finite) << where;
            if (expected.finite) {
                ASSERT_EQ(got.low, expected.low) << where;
                ASSERT_EQ(got.high, expected.high) << where;
            }
        }
    }
}

TEST(ValueSummary, CostsAtMostAQuarterOfTheSetsArrays) {
    for (const int32_t count : {100, 65520, 1000000}) {
        const std::vector<double> values(count, 1.0);
        EXPECT_LE(ValueSummary(values).Bytes(), 2 * count * sizeof(double) / 4) << count << " points";
    }
}

} // namespace
