#pragma once

#include "TimeBase.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

// The stop event: set by the caller's thread, polled by the worker; the
// worker's pauses end as soon as it is set.
namespace irda {

class StopSignal {
public:
    void Set();
    void Reset() { set_ = false; }
    bool IsSet() const { return set_; }
    // For the medium's waits, which poll it.
    const std::atomic<bool>* Flag() const { return &set_; }
    // Pauses NominalMs of scaled time; false when the stop came first.
    bool Pause(const TimeBase& Time, int64_t NominalMs);

private:
    std::atomic<bool> set_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

} // namespace irda
