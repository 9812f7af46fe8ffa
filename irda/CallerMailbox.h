#pragma once

#include "HostSeam.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

// What a library thread hands to the waiting caller's thread: progress steps,
// which only the caller's thread may show, and one signal (a job's end, a
// packet's arrival).
namespace irda {

class CallerMailbox {
public:
    // Any thread. Window 0 posts nothing; a step equal to the last one is dropped.
    void PostProgress(IrdaWindow Window, int32_t Position, int32_t Range);
    void Signal();
    bool IsSignalled() const;
    // True when the signal was set; clears it.
    bool TakeSignal();
    // Until the signal is set, a progress step waits, or Timeout passed; true when signalled.
    bool Wait(std::chrono::microseconds Timeout);
    // Until the signal is set or Timeout passed; true when signalled.
    bool WaitSignal(std::chrono::microseconds Timeout);
    // Caller's thread: shows every step posted so far.
    void DeliverProgress(const HostSeam& Host);

private:
    struct Step {
        IrdaWindow Window;
        int32_t Position;
        int32_t Range;
        bool operator==(const Step&) const = default;
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Step> steps_;
    Step last_{0, -1, -1};
    bool signalled_ = false;
};

} // namespace irda
