// The setup view's threshold frame: the graph's three threshold lines and their values.
#include "ui/main/frmMain.h"

#include "NumberFieldValidator.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "ui/main/CaptionTexts.h"
#include "ui/main/EventHook.h"
#include "ui/main/FieldLook.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/HostedControl.h"
#include "ui/main/LocaleNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
namespace {

constexpr int32_t kEdit = 320;
constexpr int32_t kConfirm = 321;
constexpr int32_t kIrDAType = static_cast<int32_t>(ComType::ComTypeIrDASocket);
constexpr double kStep = 0.01;

// The legend's threshold row, by member id.
constexpr int32_t kTreshold = 0x68030004;
constexpr int32_t kTresholdLineValue = 0x68030002;
constexpr int32_t kTresholdColor = 0x68030001;
constexpr int32_t kTresholdCheck = 0x68030000;

// The lines of the legend's threshold row: 1 upper, 2 middle, 3 lower.
struct ThresholdLine {
    int16_t line;
    int32_t name;
    double ThresholdSettings::*value;
    bool ThresholdSettings::*on;
    int32_t ThresholdSettings::*color;
};

constexpr ThresholdLine kLines[] = {
    {1, 340, &ThresholdSettings::MaxValue, &ThresholdSettings::MaxOn, &ThresholdSettings::MaxColor},
    {2, 339, &ThresholdSettings::MiddleValue, &ThresholdSettings::MiddleOn, &ThresholdSettings::MiddleColor},
    {3, 338, &ThresholdSettings::MinValue, &ThresholdSettings::MinOn, &ThresholdSettings::MinColor},
};

QString LineText(const ThresholdLine& line) {
    return LangText(line.name) + u' ' + TwoDecimals(modGlobal.Threshold.*line.value);
}

// A field that holds no number shows its last value again; the rewrite runs
// the change handling once more, nested, which then finds a number. A text on
// the way to a number (an emptied field, a lone sign) stays, so that what is
// typed next is not added to a value the user had removed; leaving the field
// writes the last value.
void ReadField(QLineEdit& field, double& editValue, const QString& lastValueText) {
    if (const std::optional<double> typed = LocaleNumber(field.text()))
        editValue = *typed;
    else if (!NumberFieldValidator::OnTheWayToANumber(field.text()))
        field.setText(lastValueText);
}

QString RoundedPlain(double value) {
    return PlainNumber(RoundHalfUp(value, 2));
}

// Losing the focus to another control of the window, not to another window or a menu.
bool LeftForAnotherControl(const QEvent& event) {
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

void frmMain::ConnectThresholdFrame() {
    // Grey in the form data, so that the first value set from code always changes it.
    chkTreshold->setCheckState(Qt::PartiallyChecked);
    connect(chkTreshold, &QCheckBox::stateChanged, this,
            [this] { Guarded([this] { chkTreshold_Click(); }); });
    connect(cmdTresholdOk, &QPushButton::clicked, this,
            [this] { Guarded([this] { cmdTresholdOk_Click(); }); });
    connect(cmdTresholdCancel, &QPushButton::clicked, this,
            [this] { Guarded([this] { cmdTresholdCancel_Click(); }); });
    const struct {
        QLineEdit* field;
        void (frmMain::*change)();
        void (frmMain::*leave)();
    } fields[] = {{txtMax, &frmMain::txtMax_Change, &frmMain::txtMax_LostFocus},
                  {txtMiddle, &frmMain::txtMiddle_Change, &frmMain::txtMiddle_LostFocus},
                  {txtMin, &frmMain::txtMin_Change, &frmMain::txtMin_LostFocus}};
    for (const auto& [field, change, leave] : fields) {
        field->setValidator(new NumberFieldValidator(field));
        connect(field, &QLineEdit::textChanged, this,
                [this, change] { Guarded([&] { (this->*change)(); }); });
        EventHook::Install(*field, [this, leave](QEvent& event) {
            if (LeftForAnotherControl(event))
                Guarded([&] { (this->*leave)(); });
            return false;
        });
    }
}

void frmMain::chkTreshold_Click() {
    // From here on the user toggles between on and off.
    chkTreshold->setTristate(false);
    ThresholdSettings& threshold = modGlobal.Threshold;
    threshold.Visible = chkTreshold->checkState() != Qt::Unchecked;
    lglLogger->Let(kTreshold, {threshold.Visible});
    if (threshold.Visible) {
        for (const ThresholdLine& line : kLines) {
            lglLogger->Let(kTresholdColor, {line.line, threshold.*line.color});
            lglLogger->Let(kTresholdLineValue, {line.line, LineText(line)});
            lglLogger->Let(kTresholdCheck, {line.line, threshold.*line.on});
        }
        cmdTresholdOk->setEnabled(true);
        return;
    }
    const auto removeLine = [this](auto& setID) {
        if (setID == -1)
            return;
        vkgGrafik->Call(GraphMember::removeSet, {static_cast<int32_t>(setID)});
        setID = -1;
    };
    removeLine(threshold.MaxSetID);
    removeLine(threshold.MiddleSetID);
    removeLine(threshold.MinSetID);
    cmdTresholdOk->setEnabled(false);
}

void frmMain::cmdTresholdOk_Click() {
    ThresholdSettings& threshold = modGlobal.Threshold;
    if (cmdTresholdOk->text() == LangText(kEdit)) {
        SetTresholdEditMode(true);
        EditMaxValue = threshold.MaxValue;
        EditMiddleValue = threshold.MiddleValue;
        EditMinValue = threshold.MinValue;
        return;
    }
    // Enter confirms as a click does, which takes the focus from the field first.
    LeaveFocusedThresholdField();
    SetTresholdEditMode(false);
    threshold.MaxValue = EditMaxValue;
    threshold.MiddleValue = EditMiddleValue;
    threshold.MinValue = EditMinValue;
    for (const ThresholdLine& line : kLines)
        lglLogger->Let(kTresholdLineValue, {line.line, LineText(line)});
    // Clearing and ticking a box again redraws its line at the new value.
    for (const ThresholdLine& line : kLines) {
        if (lglLogger->Get(kTresholdCheck, {line.line}).toBool()) {
            lglLogger->Let(kTresholdCheck, {line.line, false});
            lglLogger->Let(kTresholdCheck, {line.line, true});
        }
    }
}

void frmMain::LeaveFocusedThresholdField() {
    QWidget* focused = focusWidget();
    if (focused == txtMax)
        txtMax_LostFocus();
    else if (focused == txtMiddle)
        txtMiddle_LostFocus();
    else if (focused == txtMin)
        txtMin_LostFocus();
}

void frmMain::cmdTresholdCancel_Click() {
    SetTresholdEditMode(false);
    const ThresholdSettings& threshold = modGlobal.Threshold;
    txtMax->setText(TwoDecimals(threshold.MaxValue));
    txtMiddle->setText(TwoDecimals(threshold.MiddleValue));
    txtMin->setText(TwoDecimals(threshold.MinValue));
}

void frmMain::txtMax_Change() {
    ReadField(*txtMax, EditMaxValue, RoundedPlain(EditMaxValue));
}

void frmMain::txtMiddle_Change() {
    ReadField(*txtMiddle, EditMiddleValue, RoundedPlain(EditMiddleValue));
}

void frmMain::txtMin_Change() {
    ReadField(*txtMin, EditMinValue, TwoDecimals(EditMinValue));
}

// Leaving a field keeps the lines strictly ordered, lower < middle < upper.
void frmMain::txtMax_LostFocus() {
    if (EditMaxValue <= EditMiddleValue)
        EditMaxValue = EditMiddleValue + kStep;
    txtMax->setText(RoundedPlain(EditMaxValue));
}

void frmMain::txtMiddle_LostFocus() {
    if (EditMiddleValue < EditMaxValue) {
        if (EditMiddleValue <= EditMinValue)
            EditMiddleValue = EditMinValue + kStep;
    } else {
        EditMiddleValue = EditMaxValue - kStep;
    }
    txtMiddle->setText(TwoDecimals(EditMiddleValue));
}

void frmMain::txtMin_LostFocus() {
    if (EditMinValue >= EditMiddleValue)
        EditMinValue = EditMiddleValue - kStep;
    txtMin->setText(TwoDecimals(EditMinValue));
}

void frmMain::SetTresholdEditMode(bool EditMode) {
    chkTreshold->setEnabled(!EditMode);
    fraLoggerScaleValue->setEnabled(!EditMode);
    cmdScaleValueOk->setEnabled(!EditMode);
    // Under the IrDA library no port can be picked, edit mode or not.
    cboComPort->setEnabled(!EditMode && modGlobal.ComSettings.Type != kIrDAType);
    cboComType->setEnabled(!EditMode);
    LockForEditMode(EditMode);
    for (QWidget* control : std::initializer_list<QWidget*>{cmdTresholdCancel, lblMax, txtMax, lblMiddle,
                                                            txtMiddle, lblMin, txtMin})
        control->setEnabled(EditMode);
    for (QLineEdit* field : {txtMax, txtMiddle, txtMin})
        SetFieldLook(*field, EditMode);
    if (EditMode) {
        cmdTresholdOk->setText(LangText(kConfirm));
        keyRoles_->SetDefault(cmdTresholdOk);
        keyRoles_->SetCancel(cmdTresholdCancel);
    } else {
        cmdTresholdOk->setText(LangText(kEdit));
        keyRoles_->SetCancel(cmdHotKey[2]);
    }
}

} // namespace ui
