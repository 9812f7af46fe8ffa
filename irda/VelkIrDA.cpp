/*
 * Turns the exported calls into jobs for one worker thread held in a process-wide state. The
 * command, the device search and the memory read check their arguments, copy them into a fresh
 * JobRecord, start the worker and wait for it. Results reach the caller's buffers only after the
 * wait has seen the worker end, so a late worker touches nothing but its own record.
 */
#include "irda/VelkIrDA.h"

#include "Connection.h"
#include "DebugText.h"
#include "JobFrame.h"

#include <cstring>

namespace irda {

TransportState::~TransportState() {
    // The library goes while a worker may still run: it must not outlive its state.
    if (Worker.joinable()) {
        // The stop request and the link shutdown come before the join, which blocks until the
        // worker ends. Destroying a std::thread that is still joinable would terminate the
        // process.
        Stop.Set();
        Link.Link.Shutdown();
        Worker.join();
    }
}

TransportState& State() {
    static TransportState state;
    return state;
}

namespace {

constexpr int32_t kFailure = -1;
constexpr std::size_t kMinFrame = 4; // ID and command code

// Every export reads the test-only switches on the caller's thread.
TimeBase BeginCall() {
    RefreshDebugSwitch();
    return TimeBase::FromEnvironment();
}

// The length is compared as a signed number, so a negative one is refused before the callers cast
// it to size_t; 4 and 63 themselves pass.
bool FrameFits(const uint8_t* frame, int32_t length) {
    return frame && length >= static_cast<int32_t>(kMinFrame) && length <= static_cast<int32_t>(kMaxFrame);
}

std::shared_ptr<JobRecord> NewJob(JobType type, const TimeBase& time, IrdaWindow progress) {
    auto job = std::make_shared<JobRecord>();
    job->Type = type;
    job->Time = time;
    job->Progress = progress;
    return job;
}

// Runs Job on the worker and waits for it: the job's result, or Failure when it
// could not start or the wait did not see it end.
int32_t RunAndWait(const std::shared_ptr<JobRecord>& job, int32_t waitFailure) {
    TransportState& state = State();
    if (!StartWorker(state, job))
        return kFailure;
    return WaitForWorker(state, job) ? job->Result : waitFailure;
}

} // namespace
} // namespace irda

using namespace irda;

extern "C" {

int32_t IRDA_Open(void) {
    BeginCall();
    State().SocketLibrary = true;
    return 0;
}

int32_t IRDA_Close(void) {
    const TimeBase time = BeginCall();
    TransportState& state = State();
    state.SocketLibrary = false;
    // The worker is stopped before the connection it may be using is taken down.
    StopWorker(state, time);
    Disconnect(state);
    return 0;
}

int32_t IRDA_Command(IrdaWindow Progress, const uint8_t* Frame, int32_t FrameLength, uint8_t* Reply,
                     int32_t ReplyLength) {
    const TimeBase time = BeginCall();
    if (!FrameFits(Frame, FrameLength) || !Reply || ReplyLength < 0 ||
        ReplyLength > static_cast<int32_t>(kMaxReply))
        return kFailure;
    auto job = NewJob(JobType::Command, time, Progress);
    job->Frame.assign(reinterpret_cast<const char*>(Frame), static_cast<std::size_t>(FrameLength));
    job->ReplyLength = static_cast<std::size_t>(ReplyLength);
    const int32_t result = RunAndWait(job, kFailure);
    // The caller's buffer changes only on success. The length is the job's own reply size, so
    // whatever fills it must stay within ReplyLength.
    if (result == 0)
        std::memcpy(Reply, job->Reply.data(), job->Reply.size());
    return result;
}

int32_t IRDA_GetDevices(IrdaWindow Progress, int32_t MinimumCount, uint8_t* Identities, int32_t* OtherCount) {
    const TimeBase time = BeginCall();
    if (!Identities)
        return kFailure;
    auto job = NewJob(JobType::DeviceSearch, time, Progress);
    job->MinimumCount = MinimumCount;
    TransportState& state = State();
    if (!StartWorker(state, job))
        return kFailure;
    // Without a seen end the call reports 0 loggers and leaves both outputs untouched; a failed
    // start gives -1 instead.
    if (!WaitForWorker(state, job))
        return 0;
    const int32_t found = job->Result;
    Identities[0] = 0;
    if (found > 0 && OtherCount)
        *OtherCount = found == IRDA_NO_ADAPTER ? 0 : job->OtherCount;
    // IRDA_NO_ADAPTER is above 0 but is not a count. Identities lie 7 bytes apart in the job and 9
    // apart in the caller's buffer: the third moves from offset 14 to 18, and the two spare bytes
    // of a slot are not written.
    if (found > 0 && found != IRDA_NO_ADAPTER)
        for (int32_t i = 0; i < found; ++i)
            std::memcpy(Identities + IRDA_IDENTITY_SLOT * i, job->Identities.data() + kIdentityBytes * i,
                        kIdentityBytes);
    return found;
}

int32_t IRDA_ReadEEPROM(IrdaWindow Progress, const uint8_t* Frame, int32_t FrameLength,
                        const char* FileName) {
    const TimeBase time = BeginCall();
    if (!FrameFits(Frame, FrameLength) || !FileName)
        return kFailure;
    auto job = NewJob(JobType::MemoryRead, time, Progress);
    job->Frame.assign(reinterpret_cast<const char*>(Frame), static_cast<std::size_t>(FrameLength));
    job->FileName = FileName;
    return RunAndWait(job, kFailure);
}

int32_t IRDA_StopSearchTrigger(void) {
    return StopWorker(State(), BeginCall());
}

int32_t IRDA_StartSearchTrigger(void) {
    const TimeBase time = BeginCall();
    // Success means only that the worker started; the job's result is not waited for.
    return StartWorker(State(), NewJob(JobType::SearchTrigger, time, 0)) ? 0 : kFailure;
}

int32_t IRDA_Cancel(void) {
    return CancelJob(State(), BeginCall());
}

int32_t IRDA_SetHostCallbacks(IrdaProgressCallback Progress, IrdaProcessEventsCallback Events) {
    Host().Register(Progress, Events);
    return 0;
}

} // extern "C"
