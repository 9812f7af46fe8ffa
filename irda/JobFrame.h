#pragma once

#include "TransportState.h"

// Starting, waiting for, stopping and cancelling the IrDA library's one worker.
namespace irda {

constexpr int64_t kJobWaitMs = 1200000;

// Stops the worker that still runs, then runs Job on a new one; false when it cannot start.
bool StartWorker(TransportState& State, std::shared_ptr<JobRecord> Job);
// Waits for Job's end while the host processes its events; false when the wait
// ran out or a handler stopped or replaced the job meanwhile.
bool WaitForWorker(TransportState& State, const std::shared_ptr<JobRecord>& Job);
// Asks the worker to stop and joins it: 0 when it ended within 3000 ms; -1 when
// its connection had to be shut down to wake it.
int32_t StopWorker(TransportState& State, const TimeBase& Time);
// Sets the stop event; -1 when a running IAS query or connect does not end within its grace.
int32_t CancelJob(TransportState& State, const TimeBase& Time);

// Worker side: a progress step for the caller's bar.
void SetProgress(JobRecord& Job, int64_t Position, int64_t Range);

} // namespace irda
