#include "controls/graph/ColumnDates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace graph;

namespace {

// Dates at and beside the first whole second of every column, a few steps of
// the double apart, and between them.
std::vector<double> DatesAroundColumns(const CurveGeometry& g) {
    std::vector<double> dates;
    for (int32_t x = g.left - 2; x <= g.right + 2; ++x) {
        const double seconds = std::ceil((x - g.left) / g.xPerSecond);
        double d = g.axisXmin + (seconds - kSecondsEpsilon) / SecondsPerDay;
        for (int step = 0; step < 6; ++step)
            d = std::nextafter(d, -HUGE_VAL);
        for (int step = 0; step < 12; ++step, d = std::nextafter(d, HUGE_VAL))
            dates.push_back(d);
        dates.push_back(g.axisXmin + (seconds + 0.5 / g.xPerSecond) / SecondsPerDay);
    }
    return dates;
}

TEST(ColumnDates, ADateLiesInTheColumnThatItsPixelIs) {
    struct Case {
        const char* name;
        double axisXmin;
        double xPerSecond;
    };
    // The benchmark's full view and half view, a view that begins at day 0, one
    // before it, and one zoomed in so far that most columns hold no whole second.
    for (const Case& c : {Case{"full", 45292.0, 1780.0 / (45.5 * 86400)},
                          Case{"half", 45303.375, 1780.0 / (22.75 * 86400)}, Case{"day 0", 0.0, 0.01},
                          Case{"before day 0", -3.0, 0.37}, Case{"zoomed in", 45300.0, 7.5}}) {
        CurveGeometry g;
        g.left = 70;
        g.right = 1850;
        g.axisXmin = c.axisXmin;
        g.xPerSecond = c.xPerSecond;
        const ColumnDates columns(g);
        ASSERT_FALSE(columns.Empty()) << c.name;
        EXPECT_TRUE(columns.Fits(g));
        int held = 0;
        for (const double d : DatesAroundColumns(g)) {
            const int32_t pixel = PixelX(g, d);
            for (int32_t x = std::max(pixel - 1, g.left); x <= std::min(pixel + 1, g.right); ++x) {
                EXPECT_EQ(columns.Holds(x, d), x == pixel) << c.name << ": date " << d << ", column " << x;
                held += columns.Holds(x, d);
            }
        }
        EXPECT_GT(held, 1780) << c.name;
        EXPECT_FALSE(columns.Holds(g.left, std::nan(""))) << c.name;
    }
}

TEST(ColumnDates, AnAxisWithoutATimeScaleHasNone) {
    CurveGeometry g;
    g.right = 100;
    for (const double xPerSecond : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        g.xPerSecond = xPerSecond;
        EXPECT_TRUE(ColumnDates(g).Empty()) << xPerSecond;
    }
}

} // namespace
