/*
 * Both waits begin with a zero-length sleep and then share one loop that alternates sleeping with
 * event dispatch. Event handlers can therefore run, and change program state, before a wait
 * returns.
 */
#include "Waits.h"

#include "core/Rounding.h"
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr std::chrono::milliseconds kTick{10};

void SleepTicks(int64_t count) {
    platform::Clock& clock = platform::CurrentClock();
    // A count of zero or less skips the loop, leaving only the caller's initial yield.
    for (int64_t i = 0; i < count; ++i) {
        clock.Sleep(kTick);
        clock.ProcessEvents();
    }
}

} // namespace

void WaitTicks(int32_t Ticks) {
    platform::CurrentClock().Sleep(std::chrono::milliseconds(0));
    SleepTicks(Ticks);
}

void DelayMs(int32_t Milliseconds) {
    platform::Clock& clock = platform::CurrentClock();
    clock.Sleep(std::chrono::milliseconds(0));
    if (Milliseconds < kTick.count()) {
        // A negative delay is raised to 0, so it only yields a second time.
        clock.Sleep(std::chrono::milliseconds(std::max(Milliseconds, 0)));
        return;
    }
    // 25 ms is 2.5 ticks and gives 2 rounds; 35 ms is 3.5 and gives 4.
    SleepTicks(static_cast<int64_t>(RoundHalfToEven(Milliseconds / static_cast<double>(kTick.count()))));
}
