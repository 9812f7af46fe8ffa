#pragma once

// The library's live control instances: while any lives, it cannot be unloaded.
namespace kertix {

int LiveInstances();

// Held by every control for its lifetime.
class InstanceCount {
public:
    InstanceCount();
    ~InstanceCount();
    InstanceCount(const InstanceCount&) = delete;
    InstanceCount& operator=(const InstanceCount&) = delete;
};

} // namespace kertix
