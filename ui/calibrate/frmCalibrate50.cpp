// The two-point calibration of a humidity logger: one button walks the steps
// that the logger holds, one deletes its calibration; the outcomes are
// written into the frame's information box.
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"
#include "CalibrateRules.h"

#include "core/GlobalState.h"
#include "data/NumberFormat.h"
#include "platform/MessageBox.h"
#include "ui/main/WidgetGeometry.h"

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kMP1 = 262;
constexpr int32_t kMP2 = 264;
constexpr int32_t kStartMP1 = 261;
constexpr int32_t kFirstPoint = 296;
constexpr int32_t kTooFew = 300;
constexpr int32_t kFinished = 301;
constexpr int32_t kNoConnection = 302;
constexpr int32_t kDelete = 303;
constexpr int32_t kAskDelete = 304;
constexpr int32_t kDeleted = 305;

constexpr int32_t kStepDone = 0;
constexpr int32_t kStepNoAnswer = -1;
constexpr int32_t kStepTooFew = 1;
constexpr int32_t kNothingUnderWay = 255;
constexpr int32_t kRecordingMP1 = 1;
constexpr int32_t kRecordingMP2 = 3;
constexpr int32_t kDeleteStep = 4;

// Tenths of a percent; the bars hold 1000 minus the value, so that the upper
// end is 100 % and the upper arrow raises it.
constexpr int kPointTop = 1000;
constexpr int kPointStep = 5;
constexpr int32_t kMP1AtOpening = 330;
constexpr int32_t kMP2AtOpening = 760;

} // namespace

void frmCalibrate::Build_50() {
    fra_50 = Frame(this, u"fra_50"_s);
    txtInfo_50 = InfoBox(fra_50, u"txtInfo_50"_s);
    txtInfo_50->setFocusPolicy(Qt::ClickFocus);
    cmdCalibrate_50 = Button(fra_50, u"cmdCalibrate_50"_s);
    lblMP1 = MakeInFormFont<QLabel>(fra_50, u"lblMP1"_s);
    txtMP1 = TextBox(fra_50, u"txtMP1"_s, 0, true);
    vsbMP1 = VerticalBar(fra_50, u"vsbMP1"_s, 0, kPointTop, kPointStep);
    lblMP1->setBuddy(vsbMP1);
    lblMP2 = MakeInFormFont<QLabel>(fra_50, u"lblMP2"_s);
    txtMP2 = TextBox(fra_50, u"txtMP2"_s, 0, true);
    vsbMP2 = VerticalBar(fra_50, u"vsbMP2"_s, 0, kPointTop, kPointStep);
    lblMP2->setBuddy(vsbMP2);
    cmdCalibrate_50_Clear = Button(fra_50, u"cmdCalibrate_50_Clear"_s);
    TabOrder({cmdCalibrate_50, txtMP1, vsbMP1, txtMP2, vsbMP2, cmdCalibrate_50_Clear});

    // The boxes only show the bars' values: what is typed there is never read.
    const auto show = [this](QLineEdit* box, int32_t (frmCalibrate::*point)() const) {
        return [this, box, point] { Guard([&] { box->setText(NumberFormat(u"0.0"_s)((this->*point)() / 10.0)); }); };
    };
    connect(vsbMP1, &QScrollBar::valueChanged, this, show(txtMP1, &frmCalibrate::MP1_50));
    connect(vsbMP2, &QScrollBar::valueChanged, this, show(txtMP2, &frmCalibrate::MP2_50));
    connect(cmdCalibrate_50, &QPushButton::clicked, this, [this] { Guard([&] { cmdCalibrate_50_Click(); }); });
    connect(cmdCalibrate_50_Clear, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdCalibrate_50_Clear_Click(); }); });
}

void frmCalibrate::Fill_50() {
    CommonCaption(fra_50);
    txtInfo_50->clear();
    SetCaption(lblMP1, LangText(kMP1));
    SetCaption(lblMP2, LangText(kMP2));
    vsbMP1->setValue(kPointTop - kMP1AtOpening);
    vsbMP2->setValue(kPointTop - kMP2AtOpening);
    cmdCalibrate_50_Clear->setText(LangText(kDelete));
    ShowStep_50(Record().CalStep);
    // Measured once: a caption that a later step sets does not widen the frame.
    WidgetGeometry g(*this);
    calibrate_layouts::ArrangeFrame_50(g);
}

int32_t frmCalibrate::MP1_50() const {
    return kPointTop - vsbMP1->value();
}

int32_t frmCalibrate::MP2_50() const {
    return kPointTop - vsbMP2->value();
}

// A step that the write runs nothing for leaves the button on the start of
// MP1, disabled: a press would only fail. A successful delete enables it.
void frmCalibrate::ShowStep_50(int32_t step) {
    const std::optional<calibrate_rules::HumidityStepTexts> texts = calibrate_rules::HumidityStep(step);
    if (!texts) {
        cmdCalibrate_50->setText(LangText(kStartMP1));
        cmdCalibrate_50->setEnabled(false);
        return;
    }
    txtInfo_50->setPlainText(LangText(texts->instruction));
    cmdCalibrate_50->setText(LangText(texts->caption));
    cmdCalibrate_50->setEnabled(true);
}

void frmCalibrate::cmdCalibrate_50_Click() {
    const QString points = calibrate_rules::HumidityPoints(MP1_50(), MP2_50());
    const LoggerReply reply = Write({true, false, points});
    const int32_t step = Record().CalStep;
    switch (calibrate_rules::HumidityOutcome(reply.Result)) {
    case kStepNoAnswer:
        AppendInfo(txtInfo_50, LangText(kNoConnection));
        break;
    case kStepDone:
        if (step == kNothingUnderWay) {
            txtInfo_50->setPlainText(LangText(kFinished));
            cmdCalibrate_50->setText(LangText(kStartMP1));
        } else if (calibrate_rules::HumidityStep(step)) {
            ShowStep_50(step);
        }
        break;
    case kStepTooFew:
        if (step == kRecordingMP1 || step == kRecordingMP2)
            AppendInfo(txtInfo_50, LangText(kTooFew));
        break;
    default:
        break;
    }
    txtInfo_50->moveCursor(QTextCursor::End);
}

void frmCalibrate::cmdCalibrate_50_Clear_Click() {
    using namespace platform;
    const int32_t answer = ShowMessageBox(
        LangText(kAskDelete), MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
        modGlobal.AppTitle);
    if (answer != MsgBoxResult::Yes)
        return;
    const int32_t remembered = Record().CalStep;
    const LoggerReply reply =
        Write({false, false, calibrate_rules::HumidityPoints(MP1_50(), MP2_50())},
              [](LoggerRecord& r) { r.CalStep = kDeleteStep; });
    const int16_t outcome = calibrate_rules::HumidityOutcome(reply.Result);
    if (outcome == kStepDone) {
        AppendInfo(txtInfo_50, LangText(kDeleted));
        AppendInfo(txtInfo_50, LangText(kFirstPoint));
        cmdCalibrate_50->setText(LangText(kStartMP1));
        cmdCalibrate_50->setEnabled(true);
    } else {
        if (outcome == kStepNoAnswer)
            AppendInfo(txtInfo_50, LangText(kNoConnection));
        // The delete request never outlives its own write.
        Record().CalStep = remembered;
    }
    txtInfo_50->moveCursor(QTextCursor::End);
}

} // namespace ui
