#pragma once

// What holds a graph library in memory: the module's own values list, which
// counts from load (it is made at first use), and every list a factory made.
namespace graph {

int ModuleLocks();

class ModuleLock {
public:
    ModuleLock();
    ~ModuleLock();
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
};

} // namespace graph
