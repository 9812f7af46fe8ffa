/*
 * Keeps the host's callbacks in atomics and passes progress and event calls on to them, skipping a
 * callback that is null.
 */
#include "HostSeam.h"

namespace irda {

void HostSeam::Register(IrdaProgressCallback Progress, IrdaProcessEventsCallback Events) {
    progress_ = Progress;
    events_ = Events;
}

void HostSeam::SetProgress(IrdaWindow Window, int32_t Position, int32_t Range) const {
    // One load serves both test and call, so a Register in between cannot make the pointer null.
    if (const IrdaProgressCallback progress = progress_.load(); progress && Window != 0)
        progress(Window, Position, Range);
}

void HostSeam::ProcessEvents() const {
    if (const IrdaProcessEventsCallback events = events_.load())
        events();
}

HostSeam& Host() {
    static HostSeam seam;
    return seam;
}

} // namespace irda
