#pragma once

#include "LoggerReply.h"
#include "LoggerRoutines.h"
#include "comm/TransportEvents.h"
#include "comm/clsCommun.h"
#include "comm/clsReadDevice.h"

#include <QString>

#include <cstdint>

// The object through which every long operation on loggers runs: the search,
// the pending jobs of the logger table, the additional information. The work
// window makes one per run, calls ActionLogger once and reads the reply.
class clsLogger {
public:
    clsLogger();
    // DeviceLine: where the reading device is reached (the program's serial port).
    clsLogger(CommunTransports Transports, LoggerRoutines Routines,
              comm::SerialLine& DeviceLine = comm::ProgramSerialLine());
    clsLogger(const clsLogger&) = delete;
    clsLogger& operator=(const clsLogger&) = delete;

    void SetWnd(int32_t Wnd) { commun_.SetWnd(Wnd); }

    // Carries out Action (LoggerActionCode) with its option text; Reply is made anew.
    void ActionLogger(const QString& Option, LoggerReply& Reply, int32_t Action);

    clsCommun& Commun() { return commun_; }
    clsReadDevice& ReadDevice() { return m_cDev; }
    // The search's identifying read of a type; nullptr when the type has none yet.
    const RecordRoutine* IdentifyRoutine(float TypeCode) const;
    // The read-out of the record at Index through the routines' read-out.
    bool ReadOut(int16_t Index, bool NoFile);

    comm::ChangeGetLoggerArrayCountEvent ChangeGetLoggerArrayCount;
    comm::ChangeWorkStatusEvent ChangeWorkStatus;

private:
    void RunJobs(const QString& Option, LoggerReply& Reply, bool& Failed);
    void DropPendingJobs(int16_t Failed);
    bool RunJob(int16_t Index, const QString& Option, LoggerReply& Reply, bool& Failed);
    bool Connect(int16_t Index);
    bool StartLogger(int16_t Index);
    bool CalibrateLogger(int16_t Index, const QString& Text, ReplyResult& Result);
    bool Run(const RecordRoutine& Routine, int16_t Index);

    clsCommun commun_;
    clsReadDevice m_cDev;
    LoggerRoutines routines_;
};
