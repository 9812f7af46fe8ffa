// The simulated reading device at its own pace: late answers, requests a busy
// device does not hear, and every copy of a repeated request answered in turn.

#include "sim/LineRate.h"
#include "sim/SimReadDevice.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

const std::string kList = "GETLISTE\r\n";

// The time of hearing is passed in, so the cases run without a clock or any waiting. Answers are
// gathered in the order the device returns them.
std::vector<microseconds> AnswerTimes(sim::SimReadDevice& Device, const std::vector<microseconds>& Heard) {
    std::vector<microseconds> times;
    for (microseconds at : Heard)
        for (const sim::TimedAnswer& answer : Device.Hear(kList, at))
            times.push_back(answer.At);
    return times;
}

TEST(ReadDevicePace, LateAnswersToEveryCopyOrOnlyToWhatTheIdleDeviceHears) {
    // The length comes from a device's own answer, so the expected time follows the list if its
    // contents change.
    const microseconds listTime = sim::LineRate(9600).TimeFor(sim::SimReadDevice().Feed(kList).size());
    const struct {
        const char* Case;
        // The delay before an answer, then whether copies heard in the meantime are answered too.
        sim::SimReadDevicePace Pace;
        // With 0 the line adds no time of its own.
        uint32_t Bps;
        std::vector<microseconds> Heard;
        std::vector<microseconds> Answers;
    } cases[] = {
        {"at once", {}, 0, {0s, 1s}, {0s, 1s}},
        {"busy: copies go unheard until it is idle", {2200ms, false}, 0, {0s, 1s, 2s, 3s}, {2200ms, 5200ms}},
        {"every copy", {2200ms, true}, 0, {0s, 1s, 2s}, {2200ms, 3200ms, 4200ms}},
        {"every copy, one after the other on a slow line",
         {1100ms, true},
         9600,
         {0s, 100ms},
         {1100ms, 1100ms + listTime}},
    };
    // In the busy case the request at 0 s occupies the device until 2.2 s, so those at 1 s and 2 s
    // are lost and the one at 3 s is answered at 5.2 s. On the slow line the second answer is due
    // at 1.2 s but waits until the first has left the line.
    for (const auto& [name, pace, bps, heard, answers] : cases) {
        sim::SimReadDevice device({}, bps);
        device.SetPace(pace);
        EXPECT_EQ(AnswerTimes(device, heard), answers) << name;
    }
}

} // namespace
