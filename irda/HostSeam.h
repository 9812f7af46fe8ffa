#pragma once

#include "irda/HostCallbacks.h"

#include <atomic>

// The host's two callbacks, registered through the library's extra export. They
// are called only on the caller's thread, inside a waiting call.
namespace irda {

class HostSeam {
public:
    void Register(IrdaProgressCallback Progress, IrdaProcessEventsCallback Events);
    void SetProgress(IrdaWindow Window, int32_t Position, int32_t Range) const;
    void ProcessEvents() const;

private:
    std::atomic<IrdaProgressCallback> progress_{nullptr};
    std::atomic<IrdaProcessEventsCallback> events_{nullptr};
};

// The one seam of this library (each shared library has its own).
HostSeam& Host();

} // namespace irda
