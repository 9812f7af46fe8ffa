/*
 * Carries out the requested action: the search, the extra info write, or the jobs pending in the
 * logger records. For jobs, RunJobs walks the records in index order and RunJob picks the routine
 * by job and type code from the tables passed to the constructor. Results travel back in the reply
 * and in each record's state and colour. Jobs must be set in the records before the action is
 * called, and they are cleared as they are handled.
 */
#include "clsLogger.h"

#include "ExtraInfo.h"
#include "LoggerBytes.h"
#include "LoggerSearch.h"
#include "comm/CommandTable.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"

#include <exception>

namespace {

constexpr int32_t kActionPosition = 22;
// Passed for ReadOut's NoFile parameter, hence false.
constexpr bool kWithFile = false;

bool IsReadingDevice(const LoggerRecord& r) {
    return r.LoggerVersion == LoggerType::V240;
}

// Gives a pointer into the map, or nullptr for a type without an entry. It is valid only as long
// as that entry stays in the map.
template <class Map> auto Find(const Map& routines, float code) -> const typename Map::mapped_type* {
    const auto found = routines.find(code);
    return found == routines.end() ? nullptr : &found->second;
}

} // namespace

clsLogger::clsLogger() : clsLogger(CommunTransports::Program(), ProgramRoutines()) {}

clsLogger::clsLogger(CommunTransports Transports, LoggerRoutines Routines, comm::SerialLine& DeviceLine)
    : commun_(std::move(Transports)), m_cDev(DeviceLine), routines_(std::move(Routines)) {
    // The handlers are looked up when the event is raised, so one assigned to this object later is
    // still reached. The captured this ties the callbacks to the object's address, so it must not
    // move while they are in use.
    commun_.ChangeGetLoggerArrayCount = [this](int16_t Count) {
        comm::Raise(ChangeGetLoggerArrayCount, Count);
    };
    commun_.ChangeWorkStatus = [this](const QString& Text, int32_t Status, uint8_t Percent) {
        comm::Raise(ChangeWorkStatus, Text, Status, Percent);
    };
    // Has to follow the assignment above, so that the device's progress takes the same path to the
    // outside.
    m_cDev.ChangeWorkStatus = commun_.ChangeWorkStatus;
}

const RecordRoutine* clsLogger::IdentifyRoutine(float TypeCode) const {
    return Find(routines_.Identify, TypeCode);
}

void clsLogger::ActionLogger(const QString& Option, LoggerReply& Reply, int32_t Action) {
    // Clears whatever an earlier action left. An action code without a case ends with this empty
    // reply and no failure.
    Reply = LoggerReply{};
    bool failed = false;
    try {
        switch (Action) {
        case LoggerActionCode::Search:
            Reply.Result = logger::ScanLoggers(*this, Option, failed);
            break;
        case LoggerActionCode::WriteExtraInfo:
            Reply.Result = logger::WriteExtraInfo(commun_, modGlobal.StartSettings.TargetIndex, Option);
            break;
        // These codes share one path: the job stored in each record, not the action code, decides
        // what is done to it.
        case LoggerActionCode::RunJobs:
        case LoggerActionCode::Calibrate:
        case LoggerActionCode::WriteText:
            RunJobs(Option, Reply, failed);
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        ShowErrorMessage(kActionPosition, ErrorBoxButtons, ErrorInfo::From(error));
        failed = true; // an action broken off is no success
    }
    // Reached after an exception too, so the flag is reported either way.
    Reply.Failed = failed;
}

void clsLogger::RunJobs(const QString& Option, LoggerReply& Reply, bool& Failed) {
    const int16_t last = GetLastLoggerIndex();
    for (int16_t i = 0; i <= last; ++i) {
        const LoggerJob job = logger::RecordAt(i).Job;
        // Records without a job are skipped and keep their colour.
        if (job != LoggerJob::JobReadOut && job != LoggerJob::JobStart && job != LoggerJob::JobCalibrate &&
            job != LoggerJob::JobWriteText)
            continue;
        bool ok = false;
        try {
            ok = RunJob(i, Option, Reply, Failed);
        } catch (...) {
            // Cleans up before the exception goes on to ActionLogger, which shows the message and
            // marks the reply as failed.
            DropPendingJobs(i);
            throw;
        }
        // Fetched again after the job: a reference taken earlier would dangle if a routine rebuilt
        // the record list.
        LoggerRecord& r = logger::RecordAt(i);
        r.StatusColor = ok ? LoggerColor::WindowText : LoggerColor::Red;
        r.Job = LoggerJob::JobNone;
        // The user was told of the port once; the other loggers cannot be reached.
        if (!ok && commun_.SerialPortClosed()) {
            DropPendingJobs(i);
            return;
        }
    }
}

// A run broken off by an error leaves no job behind that a later run would
// carry out unasked (a start erases the logger's memory): the record being
// handled failed, the ones after it keep their state and colour.
void clsLogger::DropPendingJobs(int16_t Failed) {
    LoggerRecord& failed = logger::RecordAt(Failed);
    failed.StatusColor = LoggerColor::Red;
    for (LoggerRecord& r : modGlobal.Loggers)
        r.Job = LoggerJob::JobNone;
}

// Carries out the pending job of one record. False marks it failed; Failed
// tells the caller, except for a logger that did not answer its connect.
bool clsLogger::RunJob(int16_t Index, const QString& Option, LoggerReply& Reply, bool& Failed) {
    LoggerRecord& r = logger::RecordAt(Index);
    const bool device = IsReadingDevice(r);
    bool ok = false;
    switch (r.Job) {
    case LoggerJob::JobReadOut:
        // Leaving here bypasses the Failed flag at the end, so an unanswered connect shows only in
        // the record's colour. A reading device is read without a connect.
        if (!device && !Connect(Index))
            return false;
        ok = device ? Run(routines_.ReadDeviceData, Index) : ReadOut(Index, kWithFile);
        if (ok) {
            LoggerRecord& done = logger::RecordAt(Index);
            // These three states say more than "read" and survive a successful read-out.
            if (done.State != LoggerState::StateSwitchedOff && done.State != LoggerState::StateNoProgram &&
                done.State != LoggerState::StateNoData)
                done.State = LoggerState::StateRead;
        }
        break;
    case LoggerJob::JobStart:
        // For a reading device the start job means deleting its data, after which it counts as
        // empty.
        if (device) {
            ok = Run(routines_.DeleteDeviceData, Index);
            if (ok) {
                LoggerRecord& done = logger::RecordAt(Index);
                done.MemoryLevel = 0;
                done.State = LoggerState::StateNoData;
            }
        } else {
            ok = StartLogger(Index);
            if (ok) {
                LoggerRecord& done = logger::RecordAt(Index);
                // The start routines also return true for an acknowledged switch-off, so the flag
                // decides which state the record gets. The memory level is marked valid only for a
                // running logger.
                const bool off = modGlobal.StartSettings.SwitchOff;
                done.State = off ? LoggerState::StateSwitchedOff : LoggerState::StateRunning;
                done.MemoryLevel = 0;
                done.MemoryLevelValid = !off;
            }
        }
        break;
    case LoggerJob::JobCalibrate:
        // Removes an earlier red while the calibration runs; RunJobs sets the final colour from
        // the result.
        r.StatusColor = LoggerColor::WindowText;
        ok = CalibrateLogger(Index, Option, Reply.Result);
        break;
    case LoggerJob::JobWriteText:
        // Unlike in the read-out, an unanswered connect goes on to the end of the method and sets
        // Failed as well.
        ok = Connect(Index) && Run(routines_.WriteText, Index);
        break;
    case LoggerJob::JobNone:
        break;
    }
    if (!ok)
        Failed = true;
    return ok;
}

bool clsLogger::Connect(int16_t Index) {
    return !commun_
                .Data(logger::RecordAt(Index).LoggerID, comm::Cmd::Connect, logger::kIdentityReplyLength, "")
                .empty();
}

bool clsLogger::ReadOut(int16_t Index, bool NoFile) {
    return routines_.ReadOut && routines_.ReadOut(*this, Index, NoFile);
}

bool clsLogger::StartLogger(int16_t Index) {
    // A type without a start routine yields false, so its job fails. No connect is sent here,
    // since StartSequence provides that step to the start routines.
    const RecordRoutine* start = Find(routines_.Start, logger::RecordAt(Index).LoggerVersion);
    return start && Run(*start, Index);
}

bool clsLogger::CalibrateLogger(int16_t Index, const QString& Text, ReplyResult& Result) {
    // The routine writes its answer straight into the caller's reply; a type without one leaves
    // the result untouched and fails the job.
    const CalibrationRoutine* calibrate = Find(routines_.Calibrate, logger::RecordAt(Index).LoggerVersion);
    return calibrate && (*calibrate)(*this, Index, Text, Result);
}

bool clsLogger::Run(const RecordRoutine& Routine, int16_t Index) {
    // An unset routine counts as a failed job; calling an empty function object would throw
    // instead.
    return Routine && Routine(*this, Index);
}
