#pragma once

#include "TransportState.h"

// The worker's jobs: the command exchange, the device search, the memory read
// and the background device poll. Each returns the job's result.
namespace irda {

int32_t RunJob(TransportState& State, JobRecord& Job);

int32_t RunDeviceSearch(TransportState& State, JobRecord& Job);
int32_t RunSearchTrigger(TransportState& State, JobRecord& Job);
int32_t RunMemoryRead(TransportState& State, JobRecord& Job);

} // namespace irda
