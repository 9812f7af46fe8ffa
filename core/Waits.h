#pragma once

#include <cstdint>

// The waits of the one UI thread: 10 ms sleeps with the pending events
// dispatched between them, so Cancel stays live. All go through the current clock.

// Yields once, then Ticks times sleeps 10 ms and dispatches events.
void WaitTicks(int32_t Ticks);

// Yields once; below 10 ms sleeps that long without dispatching; otherwise
// Milliseconds / 10 rounded half to even rounds of a 10 ms sleep and a dispatch.
void DelayMs(int32_t Milliseconds);
