#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

// Every wait of the program goes through the current clock. In the program it
// sleeps and dispatches pending UI events, so Cancel stays live; in tests a
// virtual clock advances at once, so time-outs of minutes pass in microseconds.
namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time since the clock began.
    virtual std::chrono::milliseconds Elapsed() = 0;
    // Local wall-clock time.
    virtual QDateTime Now() = 0;
    // A duration of 0 only yields the processor.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // Dispatches the UI events that are pending (only on the UI thread).
    virtual void ProcessEvents() = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::milliseconds Elapsed() override;
    QDateTime Now() override;
    void Sleep(std::chrono::milliseconds duration) override;
    void ProcessEvents() override;

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2024, 5, 14), QTime(10, 0)));

    std::chrono::milliseconds Elapsed() override;
    QDateTime Now() override;
    void Sleep(std::chrono::milliseconds duration) override;
    void ProcessEvents() override;

    void Advance(std::chrono::milliseconds duration);
    void SetNow(const QDateTime& now);
    // Runs at every event dispatch: a test's Cancel click, a peer that answers.
    void OnProcessEvents(std::function<void()> hook);
    std::vector<std::chrono::milliseconds> Sleeps() const;
    int EventDispatches() const;

private:
    mutable std::mutex mutex_;
    std::chrono::milliseconds elapsed_{0};
    QDateTime start_;
    std::vector<std::chrono::milliseconds> sleeps_;
    int dispatches_ = 0;
    std::function<void()> hook_;
};

Clock& CurrentClock();

// Makes a clock current for its lifetime (tests), then restores the one before.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

} // namespace platform
