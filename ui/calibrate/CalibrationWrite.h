#pragma once

#include "logger/LoggerReply.h"
#include "ui/main/DialogServices.h"

#include <QString>

#include <cstdint>
#include <functional>

struct LoggerRecord;

namespace ui {

// How a calibrate button has its record written into the logger.
struct CalibrationWriteSteps {
    bool Detach = false;            // take the logger's curves out of the main window first
    bool MarkNotCalibrated = false; // State 8 until a type's own outcome says otherwise
    QString Option;
};

// Runs the calibration write of the record at index: the detach and the mark
// as asked, Job 8, the type's values stored, then the work runner's action 8.
// The runner's reply, empty when it left none.
LoggerReply RunCalibrationWrite(const DialogServices& services, int16_t index, const CalibrationWriteSteps& steps,
                                const std::function<void(LoggerRecord&)>& storeValues = {});

// Whether the index names a record in use, as the dialogs require of the one they are given.
bool RecordInUse(int16_t index);

} // namespace ui
