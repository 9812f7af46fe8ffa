#pragma once

#include <chrono>
#include <cstdint>

// The libraries' time constants are stated in nominal milliseconds. One
// environment variable meant for tests, MORVALE_IRDA_TIME_SCALE, shrinks every
// one of them alike (0.01 makes a second 10 ms); the default is 1.
namespace irda {

using SteadyTime = std::chrono::steady_clock::time_point;

class TimeBase {
public:
    // Read on the caller's thread when a call begins.
    static TimeBase FromEnvironment();
    explicit TimeBase(double scale = 1.0) : scale_(scale) {}

    double Scale() const { return scale_; }
    std::chrono::microseconds Real(int64_t NominalMs) const;
    // Whole milliseconds, rounded up, for waits that take milliseconds.
    std::chrono::milliseconds RealMs(int64_t NominalMs) const;
    int64_t NominalSince(SteadyTime Start) const;
    // Sleeps the scaled time (for the waits that nothing can end early).
    void Sleep(int64_t NominalMs) const;

private:
    double scale_;
};

inline SteadyTime Now() {
    return std::chrono::steady_clock::now();
}

} // namespace irda
