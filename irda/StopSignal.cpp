/*
 * Sets the stop flag and wakes a paused worker at once.
 */
#include "StopSignal.h"

namespace irda {

void StopSignal::Set() {
    {
        // Without the lock, the store could fall between Pause's test and its sleep, and the
        // wake-up would be lost.
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    wake_.notify_all();
}

bool StopSignal::Pause(const TimeBase& Time, int64_t NominalMs) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, Time.Real(NominalMs), [this] { return set_.load(); });
}

} // namespace irda
