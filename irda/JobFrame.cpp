/*
 * Runs one job at a time on a worker thread while the caller's thread keeps the host alive. The
 * worker stores its result and signals the job's mailbox; the waiting caller takes progress out of
 * that mailbox and hands it to the host, so the callbacks stay off the worker. Stopping sets the
 * stop event, waits for the signal and then joins.
 */
#include "JobFrame.h"

#include "Connection.h"
#include "DebugText.h"
#include "Jobs.h"

#include <system_error>

namespace irda {
namespace {

constexpr int64_t kStopGraceMs = 3000;
constexpr int64_t kIasCancelGraceMs = 2000;
constexpr int64_t kConnectCancelGraceMs = 1500;
constexpr std::chrono::milliseconds kDispatchSlice{10};
constexpr std::chrono::microseconds kFlagPoll{500};

void WorkerMain(TransportState& state, std::shared_ptr<JobRecord> job) {
    job->Result = RunJob(state, *job);
    // Signalled last, because a waiter may read Result as soon as it sees the signal.
    job->Mailbox.Signal();
}

// True when Flag cleared within GraceMs.
bool FlagClears(const std::atomic<bool>& flag, const TimeBase& time, int64_t graceMs) {
    const SteadyTime start = Now();
    while (flag && time.NominalSince(start) < graceMs)
        std::this_thread::sleep_for(kFlagPoll);
    return !flag;
}

} // namespace

bool StartWorker(TransportState& State, std::shared_ptr<JobRecord> Job) {
    // A finished worker stays joinable until joined, and assigning over a joinable std::thread
    // would end the process.
    if (State.Worker.joinable())
        StopWorker(State, Job->Time);
    // Only after the old worker is joined, or it could miss its stop; left set, the event would
    // reach the new job.
    State.Stop.Reset();
    State.Job = Job;
    try {
        State.Worker = std::thread(WorkerMain, std::ref(State), std::move(Job));
    } catch (const std::system_error&) {
        // Job may already be moved from here, so the record is reached through State.
        State.Job->Type = JobType::None;
        return false;
    }
    return true;
}

bool WaitForWorker(TransportState& State, const std::shared_ptr<JobRecord>& Job) {
    const SteadyTime start = Now();
    Host().ProcessEvents();
    for (;;) {
        // Checked each turn, since a handler run by ProcessEvents may have stopped or replaced
        // this job.
        if (State.Job != Job || !State.Worker.joinable())
            return false;
        if (Job->Mailbox.IsSignalled()) {
            StopWorker(State, Job->Time);
            // Delivers a step posted after the last slice, which would otherwise be lost.
            Job->Mailbox.DeliverProgress(Host());
            return true;
        }
        // Running out of time only ends the wait; the worker stays for StopWorker to join.
        if (Job->Time.NominalSince(start) > kJobWaitMs)
            return false;
        Job->Mailbox.Wait(kDispatchSlice);
        Job->Mailbox.DeliverProgress(Host());
        Host().ProcessEvents();
    }
}

int32_t StopWorker(TransportState& State, const TimeBase& Time) {
    if (!State.Worker.joinable())
        return 0;
    State.Stop.Set();
    DebugText("Terminiere Workthread");
    const bool ended = State.Job->Mailbox.WaitSignal(Time.Real(kStopGraceMs));
    if (!ended)
        State.Link.Link.Shutdown(); // wakes a blocked receive or send; nothing is killed
    State.Worker.join();
    // Only after the join, when the worker no longer uses the connection.
    if (!ended)
        Disconnect(State);
    return ended ? 0 : -1;
}

int32_t CancelJob(TransportState& State, const TimeBase& Time) {
    State.Stop.Set();
    if (State.IasQuery)
        return FlagClears(State.IasQuery, Time, kIasCancelGraceMs) ? 0 : -1;
    if (State.Link.Connecting) {
        if (FlagClears(State.Link.Connecting, Time, kConnectCancelGraceMs))
            return 0;
        State.Link.Link.Shutdown();
        return -1;
    }
    // Other work is not waited for: 0 here means that the stop was set, not that the job has
    // ended.
    return 0;
}

void SetProgress(JobRecord& Job, int64_t Position, int64_t Range) {
    // A range of 0 would tell the host to read Position as a count of units, so an unknown total
    // goes out as 1.
    Job.Mailbox.PostProgress(Job.Progress, static_cast<int32_t>(Position),
                             static_cast<int32_t>(Range == 0 ? 1 : Range));
}

} // namespace irda
