#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>

class clsLogger;

// The operations that the jobs and the search dispatch to, by logger type
// code (compared exactly). A job whose type has no routine here fails; a
// search read that is missing leaves its logger not identified.
using RecordRoutine = std::function<bool(clsLogger& Logger, int16_t Index)>;
using ReadOutRoutine = std::function<bool(clsLogger& Logger, int16_t Index, bool NoFile)>;
using CalibrationRoutine =
    std::function<bool(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Result)>;

struct LoggerRoutines {
    ReadOutRoutine ReadOut;
    RecordRoutine ReadDeviceData;
    RecordRoutine DeleteDeviceData;
    RecordRoutine WriteText;
    std::map<float, RecordRoutine> Start;
    std::map<float, CalibrationRoutine> Calibrate;
    // The search's identifying read of a type: after a good status read, or
    // in its place for the types that read no status.
    std::map<float, RecordRoutine> Identify;
};

// The routines of the program.
LoggerRoutines ProgramRoutines();
