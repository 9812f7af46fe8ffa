/*
 * Picks the routine for a job by its type, on the worker's thread; the routine's return value
 * becomes the job's result.
 */
#include "Jobs.h"

#include "Connection.h"

namespace irda {

int32_t RunJob(TransportState& State, JobRecord& Job) {
    switch (Job.Type) {
    case JobType::Command:
        return ExchangeFrame(State, Job, Job.Frame, Job.Reply, Job.ReplyLength);
    case JobType::DeviceSearch:
        return RunDeviceSearch(State, Job);
    case JobType::MemoryRead:
        return RunMemoryRead(State, Job);
    case JobType::SearchTrigger:
        return RunSearchTrigger(State, Job);
    case JobType::None:
        break;
    }
    // None, or a value outside the enum, ends here as a failure.
    return -1;
}

} // namespace irda
