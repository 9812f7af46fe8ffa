// The start dialog's start time, interval and end of recording in step with
// the clock, and the enabling of the threshold frames' controls.
#include "frmStartControls.h"

#include "EndOfRecording.h"
#include "StartTimeRules.h"
#include "UpDown.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/main/FieldLook.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <initializer_list>

namespace ui {
namespace {

constexpr int32_t kUnknown = 237;
constexpr int kAdditionalInfoLength = 127;

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

// Only text boxes take colours; the others keep the toolkit's disabled look.
void EnableLimits(const frmStart::Controls::Limit& under, const frmStart::Controls::Limit& upper,
                  QWidget* caption, bool enabled) {
    // The one-channel frame passes no caption; the axle frames pass theirs, so that it greys out
    // with its boxes.
    if (caption)
        caption->setEnabled(enabled);
    SetEnabled({under.label, under.text, under.upDown, upper.label, upper.text, upper.upDown}, enabled);
    for (QLineEdit* box : {under.text, upper.text})
        SetFieldLook(*box, enabled, QPalette::ButtonText);
}

} // namespace

// The program's own writes of the start picker run no change handler.
void frmStart::SetStart(const QDateTime& start) {
    // As dtpFrom_Change stays silent, a caller that needs the end of recording brought up to date
    // must call Fill_lblToDateTime itself.
    const QSignalBlocker program(C().dtpFrom);
    C().dtpFrom->setDateTime(start);
}

void frmStart::chkStartNow_Click() {
    Controls& c = C();
    // Any state but unchecked counts as start now: the picker is locked and tmrNow_Timer keeps it
    // at the current time.
    if (c.chkStartNow->checkState() != Qt::Unchecked) {
        c.dtpFrom->setEnabled(false);
        return;
    }
    const QDateTime now = start_rules::Now();
    // A start that still lies far enough ahead is kept. Otherwise it moves to the earliest delayed
    // start, and the end text, which depends on it, follows.
    if (start_rules::LacksLead(c.dtpFrom->dateTime(), now)) {
        SetStart(start_rules::EarliestDelayedStart(now));
        Fill_lblToDateTime();
    }
    c.dtpFrom->setEnabled(true);
}

void frmStart::dtpFrom_Change() {
    const QDateTime start = C().dtpFrom->dateTime();
    const QDateTime checked = start_rules::CheckedStart(start, start_rules::Now());
    // Written back only if the rule altered it, so an acceptable start is left untouched in the
    // picker.
    if (checked != start)
        SetStart(checked);
    Fill_lblToDateTime();
}

void frmStart::dtpRangeInterval_Change() {
    // The order matters: the interval is raised to its floor first, so that the duration cap and
    // the end text work with the corrected value.
    ApplyIntervalRule();
    CapDurationToInterval();
    Fill_lblToDateTime();
}

void frmStart::optMeasuringSolution_Click() {
    Fill_lblToDateTime();
}

// Raises the interval to the least one allowed for the type and sensor supply. Returns true only
// if the picker was changed, which tells the timer to refresh the end text.
bool frmStart::ApplyIntervalRule() {
    Controls& c = C();
    // The sensor supply stays 0 for all loggers, since there is no single record to read it from.
    start_rules::IntervalFloor floor{LoggerVersion_, LoggerArrayPosition_ >= 0, 0};
    if (floor.oneLogger)
        floor.sensorSupply = modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_)).SensorSupply;
    const std::optional<QTime> raised = start_rules::RaisedInterval(c.dtpRangeInterval->time(), floor);
    if (!raised)
        return false;
    // Without the blocker this write would run dtpRangeInterval_Change, which calls this method
    // again.
    const QSignalBlocker program(c.dtpRangeInterval);
    c.dtpRangeInterval->setTime(*raised);
    return true;
}

void frmStart::tmrNow_Timer() {
    Controls& c = C();
    bool changed = ApplyIntervalRule();
    const QDateTime now = start_rules::Now();
    const QDateTime start = c.dtpFrom->dateTime();
    if (c.chkStartNow->checkState() != Qt::Unchecked) {
        // Ticks that find the same time change nothing and cause no refresh.
        if (start != now) {
            SetStart(now);
            changed = true;
        }
    } else if (now.time().second() == 0 && start_rules::LacksLead(start, now)) {
        // A delayed start is pushed on only by a tick in second 0 of a minute. At 10:05:00 a start
        // without enough lead becomes 10:05:00 plus kLeastLeadSeconds; at 10:05:01 it would be
        // left as it is.
        SetStart(now.addSecs(start_rules::kLeastLeadSeconds));
        changed = true;
    }
    if (changed)
        Fill_lblToDateTime();
}

void frmStart::Fill_lblToDateTime() {
    Controls& c = C();
    // Stays the result for all loggers, for a type without a known sample size, and when no end
    // can be computed.
    QString text = LangText(kUnknown);
    if (LoggerArrayPosition_ >= 0) {
        const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_));
        const int option = SelectedResolution();
        // Recording both axles can change the bytes per sample, and with them how long the memory
        // lasts.
        const bool both = c.chkAxleX->checkState() == Qt::Checked && c.chkAxleY->checkState() == Qt::Checked;
        const std::optional<int> bytes = start_rules::BytesPerSample(LoggerVersion_, {option, both});
        if (bytes) {
            using namespace LoggerType;
            // These types show the warning only at two bytes per sample. Fill_40 sets its text;
            // its visibility is decided here, even if no end is found below.
            if (LoggerVersion_ == V40 || LoggerVersion_ == V41 || LoggerVersion_ == V42)
                c.lblWarning->setVisible(*bytes == 2);
            if (const std::optional<QDateTime> end = start_rules::EndOfRecording(
                    {r.MemorySize, r.DataStart}, *bytes, c.dtpRangeInterval->time(), c.dtpFrom->dateTime()))
                text = start_rules::EndText(*end);
        }
    }
    if (c.lblToDateTime->text() != text)
        c.lblToDateTime->setText(text);
}

int frmStart::SelectedResolution() {
    const Controls& c = C();
    for (size_t i = 0; i < c.optMeasuringSolution.size(); ++i)
        if (c.optMeasuringSolution[i]->isChecked())
            return static_cast<int>(i);
    // No option is checked; BytesPerSample receives the -1 as it is.
    return -1;
}

void frmStart::Enable_fraStartThreshold(uint8_t Value) {
    // Values other than 0 and 1 leave the controls as they are.
    if (Value > 1)
        return;
    const Controls& c = C();
    EnableLimits(c.under, c.upper, nullptr, Value == 1);
}

void frmStart::Enable_fraStartThreshold61(int32_t Axis, bool Enabled) {
    const Controls& c = C();
    // The frame's switch outranks the caller: while it is off, the chosen axles are disabled even
    // if Enabled is true.
    if (c.chkStartThresholdSwith61->checkState() == Qt::Unchecked)
        Enabled = false;
    // Axis 1 is X, 2 is Y and 3 is both; other values change nothing.
    if (Axis == 1 || Axis == 3)
        EnableLimits(c.axleX.under, c.axleX.upper, c.axleX.caption, Enabled);
    if (Axis == 2 || Axis == 3)
        EnableLimits(c.axleY.under, c.axleY.upper, c.axleY.caption, Enabled);
}

void frmStart::chkStartThresholdSwith_Click() {
    Enable_fraStartThreshold(BoxValue(*C().chkStartThresholdSwith));
}

void frmStart::chkStartThresholdSwith61_Click() {
    const Controls& c = C();
    // Each axle follows its own check box, and the call itself takes the frame's switch into
    // account.
    Enable_fraStartThreshold61(1, c.chkAxleX->checkState() != Qt::Unchecked);
    Enable_fraStartThreshold61(2, c.chkAxleY->checkState() != Qt::Unchecked);
}

void frmStart::txtAdditionalInfo_Change() {
    QPlainTextEdit& box = *C().txtAdditionalInfo;
    const QString text = box.toPlainText();
    if (text.size() <= kAdditionalInfoLength)
        return;
    // Replacing the text would otherwise report another change from within this handler. A pasted
    // text of 200 characters keeps its first 127.
    const QSignalBlocker program(&box);
    box.setPlainText(text.left(kAdditionalInfoLength));
    // setPlainText puts the cursor at the start, so it is moved to the end for typing to go on
    // there.
    box.moveCursor(QTextCursor::End);
}

} // namespace ui
