#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <chrono>

// The simulator's clock for a user who wants loggers to record faster than
// real time: local time runs Scale times as fast from the moment it was made.
namespace sim {

class ScaledClock final : public platform::Clock {
public:
    explicit ScaledClock(double Scale) : scale_(Scale), start_(QDateTime::currentDateTime()) {}

    std::chrono::milliseconds Elapsed() override { return real_.Elapsed(); }
    QDateTime Now() override {
        return start_.addMSecs(static_cast<qint64>(static_cast<double>(real_.Elapsed().count()) * scale_));
    }
    void Sleep(std::chrono::milliseconds duration) override { real_.Sleep(duration); }
    void ProcessEvents() override { real_.ProcessEvents(); }

private:
    double scale_;
    QDateTime start_;
    platform::SystemClock real_;
};

} // namespace sim
