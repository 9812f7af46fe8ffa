#pragma once

#include <QString>

// Tells whether the program already runs for this user: the first instance
// holds a lock in the private runtime folder for as long as it lives, and the
// system drops the lock when the process ends, however it ends.
namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Outcome {
        Acquired,      // no other instance runs; this one holds the lock now
        HeldElsewhere, // another instance runs
        Unavailable,   // no private runtime folder: the instance cannot tell and runs alone
    };
    Outcome Acquire(const QString& folder);

private:
    int fd_ = -1;
};

} // namespace platform
