// The start dialog's buttons: Execute carries the start out through the work
// runner; the others open the additional-information box, a calibration or
// the delivery data, or close the dialog.
#include "frmStartControls.h"

#include "StartBuilders.h"
#include "StartEntries.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "platform/MessageBox.h"
#include "ui/works/WorkRunner.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <variant>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kInfoNotWritten = 929;
constexpr int32_t kTransmissionError = 324;
constexpr int32_t kReference = 394;

LoggerReply ReplyOf(const WorkRunner& runner) {
    const WorksReply reply = runner.LoggerReply();
    const auto* logger = std::get_if<LoggerReply>(&reply);
    return logger ? *logger : LoggerReply{};
}

void Warn(int32_t text) {
    platform::ShowMessageBox(LangText(text), platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
}

} // namespace

void frmStart::cmdCarryOut_Click() {
    LeaveFocusedLimitBox();
    LeaveFocusedDurationBox();
    Controls& c = C();
    start_builders::StartInputs inputs{LoggerArrayPosition_,
                                       c.txtLoggerName->text(),
                                       c.dtpFrom->dateTime(),
                                       c.dtpRangeInterval->time(),
                                       BoxValue(*c.chkLoggerSwith),
                                       Limits_.Value,
                                       BoxValue(*c.chkStartThresholdSwith),
                                       SelectedResolution()};
    AddPageInputs(inputs);
    inputs.threshold61Value = BoxValue(*c.chkStartThresholdSwith61);
    inputs.axleXValue = BoxValue(*c.chkAxleX);
    inputs.axleYValue = BoxValue(*c.chkAxleY);
    start_builders::BuildStartSettings(LoggerVersion_, inputs);
    if (LoggerArrayPosition_ >= 0) {
        WriteAdditionalInfo();
    } else {
        for (int16_t i = 0; i <= GetLastLoggerIndex(); ++i) {
            LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
            if (r.Source == RecordSource::SourceSearch && r.State != LoggerState::StateFile)
                r.Job = LoggerJob::JobStart;
        }
    }
    WorkRunner& runner = *services_.Runner;
    runner.SetLoggerAction(LoggerActionCode::RunJobs);
    runner.ShowModal();
    if (ReplyOf(runner).Failed)
        Warn(kTransmissionError);
    if (services_.FillLoggerList)
        services_.FillLoggerList();
    Unload();
}

// Only a changed text of a logger that holds one is written; a failed write
// keeps the record's text, and the start goes on.
void frmStart::WriteAdditionalInfo() {
    LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_));
    const QString text = C().txtAdditionalInfo->toPlainText();
    if (!modGlobal.ShowAdditionalInfo || !r.InfoSupported || text == r.AdditionalInfo)
        return;
    WorkRunner& runner = *services_.Runner;
    runner.SetLoggerAction(LoggerActionCode::WriteExtraInfo);
    runner.SetLoggerOption(text);
    runner.ShowModal();
    if (ReplyOf(runner).Result == ReplyResult(true))
        modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_)).AdditionalInfo = text;
    else
        Warn(kInfoNotWritten);
}

void frmStart::cmdAdditionalInfo_Click() {
    Controls& c = C();
    InfoBoxShown_ = !InfoBoxShown_;
    if (InfoBoxShown_) {
        c.cmdAdditionalInfo->setText(kInfoBoxOpen);
        SavedCalibrateEnabled_ = c.cmdCalibrate->isEnabled();
        SavedCarryOutEnabled_ = c.cmdCarryOut->isEnabled();
        c.cmdCalibrate->setEnabled(false);
        c.cmdCarryOut->setEnabled(false);
    } else {
        c.cmdAdditionalInfo->setText(kInfoBoxClosed);
        c.cmdCalibrate->setEnabled(SavedCalibrateEnabled_);
        c.cmdCarryOut->setEnabled(SavedCarryOutEnabled_);
    }
    c.txtAdditionalInfo->setVisible(InfoBoxShown_);
    // The open box lies over the rows below the name.
    c.txtAdditionalInfo->raise();
}

// The dialogs opened here are window-modal over this one: disabling it would
// disable them, its child windows, with it.
void frmStart::cmdCalibrate_Click() {
    if (C().cmdCalibrate->text() == LangText(kReference))
        ShowOffsetDialog(*window_, LoggerArrayPosition_);
    else
        ShowCalibrateDialog(*window_, LoggerArrayPosition_, LoggerVersion_);
}

void frmStart::cmdText_Click() {
    try {
        ShowTextDialog(LoggerArrayPosition_);
    } catch (const std::exception&) {
        // the delivery data are the text dialog's own: its errors leave the start dialog as it is
    }
}

void frmStart::cmdCancel_Click() {
    Unload();
}

} // namespace ui
