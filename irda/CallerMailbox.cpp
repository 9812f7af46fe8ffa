/*
 * Passes progress steps and one signal between threads, with a mutex over the shared state and a
 * condition variable to wake the waiting thread.
 */
#include "CallerMailbox.h"

#include <utility>

namespace irda {

void CallerMailbox::PostProgress(IrdaWindow Window, int32_t Position, int32_t Range) {
    if (Window == 0)
        return;
    {
        std::lock_guard lock(mutex_);
        const Step step{Window, Position, Range};
        // Compared with the last step posted, even if that one was delivered long ago.
        if (step == last_)
            return;
        last_ = step;
        steps_.push_back(step);
    }
    wake_.notify_all();
}

void CallerMailbox::Signal() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    wake_.notify_all();
}

bool CallerMailbox::IsSignalled() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

bool CallerMailbox::TakeSignal() {
    std::lock_guard lock(mutex_);
    return std::exchange(signalled_, false);
}

bool CallerMailbox::Wait(std::chrono::microseconds Timeout) {
    std::unique_lock lock(mutex_);
    // A queued step ends the wait too, so the caller must run DeliverProgress before waiting
    // again, or Wait returns at once.
    wake_.wait_for(lock, Timeout, [this] { return signalled_ || !steps_.empty(); });
    return signalled_;
}

bool CallerMailbox::WaitSignal(std::chrono::microseconds Timeout) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, Timeout, [this] { return signalled_; });
}

void CallerMailbox::DeliverProgress(const HostSeam& Host) {
    std::deque<Step> steps;
    {
        // The queue is swapped out so that SetProgress runs without the lock and posting threads
        // are not held up.
        std::lock_guard lock(mutex_);
        steps.swap(steps_);
    }
    for (const Step& step : steps)
        Host.SetProgress(step.Window, step.Position, step.Range);
}

} // namespace irda
