#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <atomic>
#include <chrono>

namespace testing_support {

// The wall clock of a run, moved on at once where a test skips time; the
// simulated loggers record on it. Waits take real time.
class SkippingClock final : public platform::Clock {
public:
    std::chrono::milliseconds Elapsed() override { return base_.Elapsed(); }
    QDateTime Now() override { return base_.Now().addMSecs(skipped_.load()); }
    void Sleep(std::chrono::milliseconds duration) override { base_.Sleep(duration); }
    void ProcessEvents() override { base_.ProcessEvents(); }
    void Skip(std::chrono::milliseconds duration) { skipped_ += duration.count(); }

private:
    platform::SystemClock base_;
    std::atomic<qint64> skipped_{0};
};

} // namespace testing_support
