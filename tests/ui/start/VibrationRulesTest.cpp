// The measuring duration's rules without a window: typed numbers, arrows and
// a changed interval against the bounds 1 to 240 s and the interval's cap.
#include "ui/start/DurationRules.h"

#include <gtest/gtest.h>

namespace {

using namespace start_duration;

TEST(DurationRules, ATypedNumberIsBoundedThenCutToTheInterval) {
    const struct {
        const char* what;
        double typed;
        int interval;
        double stored;
        bool cut; // the box is rewritten at once
    } cases[] = {
        {"above a 10 s interval", 12, 10, 10, true},
        {"equal to the interval", 10, 10, 10, false},
        {"one second more", 11, 10, 10, true},
        {"0 is raised to the minimum", 0, 10, 1, false},
        {"500 under an hour is lowered to the maximum, the text stays", 500, 3600, 240, false},
        {"500 under 100 s is cut to the interval", 500, 100, 100, true},
        {"decimals are kept", 20.4, 3600, 20.4, false},
        {"a negative number", -5, 3600, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DurationTable table{7, 1, 240};
        EXPECT_EQ(Typed(table, c.typed, c.interval), c.cut);
        EXPECT_EQ(table.Value, c.stored);
    }
}

TEST(DurationRules, ArrowsStepByOneWithinTheBoundsAndTheInterval) {
    const struct {
        const char* what;
        double from;
        int direction;
        int interval;
        double stored;
    } cases[] = {
        {"down at the minimum keeps 1", 1, -1, 60, 1},
        {"up at the maximum keeps 240", 240, +1, 3600, 240},
        {"up at the interval keeps the interval", 10, +1, 10, 10},
        {"up", 5, +1, 60, 6},
        {"down", 5, -1, 60, 4},
        {"up from a decimal", 20.4, +1, 60, 21.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DurationTable table{c.from, 1, 240};
        Stepped(table, c.direction, c.interval);
        EXPECT_EQ(table.Value, c.stored);
    }
}

TEST(DurationRules, AShorterIntervalCutsALongerDuration) {
    DurationTable table{30, 1, 240};
    EXPECT_TRUE(CappedToInterval(table, 20));
    EXPECT_EQ(table.Value, 20);
    EXPECT_FALSE(CappedToInterval(table, 60));
    EXPECT_EQ(table.Value, 20);
    EXPECT_FALSE(CappedToInterval(table, 20));
}

} // namespace
