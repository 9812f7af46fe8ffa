#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <chrono>
#include <thread>

namespace testing_support {

// Real time made faster: a tick sleeps 1/Speed of its 10 ms, so that waits on
// a line pass quickly while the simulator answers in real time.
class FastClock final : public platform::Clock {
public:
    explicit FastClock(int Speed) : speed_(Speed) {}
    std::chrono::milliseconds Elapsed() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     start_) *
               speed_;
    }
    QDateTime Now() override { return startTime_.addMSecs(Elapsed().count()); }
    void Sleep(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(std::chrono::microseconds(duration) / speed_);
    }
    void ProcessEvents() override {}

private:
    int speed_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    QDateTime startTime_ = QDateTime::currentDateTime();
};

} // namespace testing_support
