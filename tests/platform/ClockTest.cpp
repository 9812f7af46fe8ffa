/*
 * Checks that a virtual clock turns sleeping into mere bookkeeping, and that replacing the current
 * clock ends with the scope that did it. The steps go through CurrentClock() while the results are
 * also read from the local object, which shows that both are one.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

TEST(VirtualClock, SleepsAdvanceTimeAtOnceAndDispatchesRunTheHook) {
    VirtualClock clock(QDateTime(QDate(2024, 5, 14), QTime(10, 0)));
    ScopedClock scoped(clock);
    int hooks = 0;
    clock.OnProcessEvents([&] { ++hooks; });

    CurrentClock().Sleep(0ms);
    CurrentClock().Sleep(20min);
    CurrentClock().ProcessEvents();

    EXPECT_EQ(CurrentClock().Elapsed(), 20min);
    EXPECT_EQ(CurrentClock().Now(), QDateTime(QDate(2024, 5, 14), QTime(10, 20)));
    // Even the sleep of 0 ms is recorded.
    EXPECT_EQ(clock.Sleeps(), (std::vector<std::chrono::milliseconds>{0ms, 20min}));
    EXPECT_EQ(clock.EventDispatches(), 1);
    EXPECT_EQ(hooks, 1);
}

TEST(VirtualClock, ScopedClockRestoresTheClockBefore) {
    Clock* before = &CurrentClock();
    {
        VirtualClock clock;
        ScopedClock scoped(clock);
        EXPECT_EQ(&CurrentClock(), &clock);
    }
    EXPECT_EQ(&CurrentClock(), before);
}

} // namespace
