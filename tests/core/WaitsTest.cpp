/*
 * Checks the two waiting functions on a virtual clock, which records each sleep and each dispatch
 * of events, so nothing depends on real time.
 */
#include "core/Waits.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Sleeps = std::vector<std::chrono::milliseconds>;

namespace {

struct WaitCase {
    int32_t milliseconds; // or ticks
    Sleeps sleeps;
    int dispatches;
};

// Each case gets a new clock, so no sleeps carry over from the case before. The array is taken by
// reference to keep its length for the loop.
template <size_t N> void ExpectWaits(void (*wait)(int32_t), const WaitCase (&cases)[N]) {
    for (const WaitCase& c : cases) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        wait(c.milliseconds);
        EXPECT_EQ(clock.Sleeps(), c.sleeps) << c.milliseconds;
        EXPECT_EQ(clock.EventDispatches(), c.dispatches) << c.milliseconds;
    }
}

TEST(Waits, DelayMsSleepsShortDelaysWholeAndLongOnesInDispatchedTicks) {
    // The first sleep of 0 ms is there for every length. Below 10 ms the rest is slept in one
    // piece without dispatching; from 10 ms on it is rounded to ticks of 10 ms, ties to even.
    const WaitCase cases[] = {
        {0, {0ms, 0ms}, 0},
        {9, {0ms, 9ms}, 0},
        {10, {0ms, 10ms}, 1},
        {14, {0ms, 10ms}, 1},
        {15, {0ms, 10ms, 10ms}, 2},             // 1.5 rounds to 2
        {25, {0ms, 10ms, 10ms}, 2},             // 2.5 rounds to 2
        {35, {0ms, 10ms, 10ms, 10ms, 10ms}, 4}, // 3.5 rounds to 4
    };
    ExpectWaits(DelayMs, cases);
}

TEST(Waits, WaitTicksYieldsOnceThenDispatchesAfterEveryTick) {
    // A negative count acts like zero: one yield and no tick.
    const WaitCase cases[] = {
        {-1, {0ms}, 0},
        {0, {0ms}, 0},
        {3, {0ms, 10ms, 10ms, 10ms}, 3},
    };
    ExpectWaits(WaitTicks, cases);
}

TEST(Waits, EventsAreDispatchedAfterEachTicksSleep) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    int ticksBeforeSecondDispatch = -1;
    int dispatches = 0;
    clock.OnProcessEvents([&] {
        // Two ticks must have been slept by then, 20 ms / 10 = 2. Dispatching before the sleep
        // would give 1.
        if (++dispatches == 2)
            ticksBeforeSecondDispatch = static_cast<int>(clock.Elapsed().count() / 10);
    });
    WaitTicks(5);
    EXPECT_EQ(ticksBeforeSecondDispatch, 2);
    EXPECT_EQ(clock.Elapsed(), 50ms);
}

} // namespace
