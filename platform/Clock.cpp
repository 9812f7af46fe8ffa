/*
 * Implements the real clock and a virtual one, and holds the pointer through which CurrentClock
 * reaches the installed one. The pointer starts at a static SystemClock; ScopedClock exchanges it
 * and later stores the old one back, so nested scopes must end in reverse order. VirtualClock
 * keeps its state behind one mutex, and its elapsed time moves only through Sleep and Advance.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace platform {
namespace {

SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

std::atomic<Clock*>& Current() {
    static std::atomic<Clock*> current{&TheSystemClock()};
    return current;
}

} // namespace

std::chrono::milliseconds SystemClock::Elapsed() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

QDateTime SystemClock::Now() {
    return QDateTime::currentDateTime();
}

void SystemClock::Sleep(std::chrono::milliseconds duration) {
    if (duration.count() <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(duration);
}

void SystemClock::ProcessEvents() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

VirtualClock::VirtualClock(QDateTime start) : start_(std::move(start)) {}

std::chrono::milliseconds VirtualClock::Elapsed() {
    std::lock_guard lock(mutex_);
    return elapsed_;
}

QDateTime VirtualClock::Now() {
    std::lock_guard lock(mutex_);
    return start_.addMSecs(elapsed_.count());
}

void VirtualClock::Sleep(std::chrono::milliseconds duration) {
    std::lock_guard lock(mutex_);
    // Zero and negative durations are recorded too, but only a positive one moves time.
    sleeps_.push_back(duration);
    if (duration.count() > 0)
        elapsed_ += duration;
}

void VirtualClock::ProcessEvents() {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        ++dispatches_;
        // The hook is copied out and run unlocked, because it may call Advance or SetNow, which
        // take the same non-recursive mutex.
        hook = hook_;
    }
    if (hook)
        hook();
}

void VirtualClock::Advance(std::chrono::milliseconds duration) {
    std::lock_guard lock(mutex_);
    elapsed_ += duration;
}

void VirtualClock::SetNow(const QDateTime& now) {
    std::lock_guard lock(mutex_);
    // Back-dates the start so Now gives the wanted time while elapsed time stays: with 5000 ms
    // elapsed, 12:00:00 is stored as 11:59:55.
    start_ = now.addMSecs(-elapsed_.count());
}

void VirtualClock::OnProcessEvents(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

std::vector<std::chrono::milliseconds> VirtualClock::Sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

int VirtualClock::EventDispatches() const {
    std::lock_guard lock(mutex_);
    return dispatches_;
}

Clock& CurrentClock() {
    return *Current().load();
}

ScopedClock::ScopedClock(Clock& clock) : previous_(Current().exchange(&clock)) {}

ScopedClock::~ScopedClock() {
    Current().store(previous_);
}

} // namespace platform
