/*
 * Runs one calibration write from start to end on a record of the global logger table, and tells
 * whether an index names a record in use. The record is prepared in place before the modal runner
 * starts.
 */
#include "CalibrationWrite.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "ui/works/WorkRunner.h"

#include <variant>

namespace ui {

LoggerReply RunCalibrationWrite(const DialogServices& services, int16_t index, const CalibrationWriteSteps& steps,
                                const std::function<void(LoggerRecord&)>& storeValues) {
    LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(index));
    if (steps.Detach && services.DetachSeries)
        services.DetachSeries(r);
    if (steps.MarkNotCalibrated)
        r.State = LoggerState::StateNotCalibrated;
    r.Job = LoggerJob::JobCalibrate;
    // Runs after State and Job are set, so a type's own values can override them.
    if (storeValues)
        storeValues(r);
    WorkRunner& runner = *services.Runner;
    runner.SetLoggerAction(LoggerActionCode::Calibrate);
    runner.SetLoggerOption(steps.Option);
    runner.ShowModal();
    const WorksReply reply = runner.LoggerReply();
    const auto* logger = std::get_if<LoggerReply>(&reply);
    return logger ? *logger : LoggerReply{};
}

bool RecordInUse(int16_t index) {
    // The range is tested first because at() throws outside the table.
    return index >= 0 && index <= GetLastLoggerIndex() &&
           modGlobal.Loggers.at(static_cast<size_t>(index)).Source != RecordSource::SourceFree;
}

} // namespace ui
