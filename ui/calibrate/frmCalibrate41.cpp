// The temperature offset of a 4.1 logger: arrows move the offset and the
// decimals in the record at once; Calibrate writes both.
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"
#include "CalibrateRules.h"

#include "core/GlobalState.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "ui/main/WidgetGeometry.h"
#include "ui/start/UpDown.h"

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kCalibrate = 257;
// Fixed for the offset: the decimals chosen in the box below do not change how it is shown.
const QString kOffsetPattern = u"0.00000"_s;

} // namespace

void frmCalibrate::Build_41() {
    fra_41 = Frame(this, u"fra_41"_s);
    txtOffset_41 = TextBox(fra_41, u"txtOffset_41"_s, 0, false);
    // Read-only, as the decimals' box is: the arrows are the only input, so there is no typed text
    // to check.
    txtOffset_41->setReadOnly(true);
    udOffset_41 = MakeInFormFont<UpDown>(fra_41, u"udOffset_41"_s);
    txtRound_41 = TextBox(fra_41, u"txtRound_41"_s, 0, false);
    txtRound_41->setReadOnly(true);
    udRound_41 = MakeInFormFont<UpDown>(fra_41, u"udRound_41"_s);
    cmdCalibrate_41 = Button(fra_41, u"cmdCalibrate_41"_s);
    WidgetGeometry g(*this);
    g.Move(u"txtOffset_41"_s, {750, 550, 1100, 315});
    g.Move(u"udOffset_41"_s, {1850, 550, 240, 315});
    // Ends where its arrows begin, as the offset's box does.
    g.Move(u"txtRound_41"_s, {765, 950, 1085, 315});
    g.Move(u"udRound_41"_s, {1850, 950, 240, 315});
    g.Move(u"cmdCalibrate_41"_s, {100, 1590, 2775, 330});
    // The sign is the direction of the step; the handlers pass it on to the stepping rules, which
    // work out the new value.
    connect(udOffset_41, &UpDown::DownClick, this, [this] { Guard([&] { udOffset_41_Step(-1); }); });
    connect(udOffset_41, &UpDown::UpClick, this, [this] { Guard([&] { udOffset_41_Step(1); }); });
    connect(udRound_41, &UpDown::DownClick, this, [this] { Guard([&] { udRound_41_Step(-1); }); });
    connect(udRound_41, &UpDown::UpClick, this, [this] { Guard([&] { udRound_41_Step(1); }); });
    connect(cmdCalibrate_41, &QPushButton::clicked, this, [this] { Guard([&] { cmdCalibrate_41_Click(); }); });
}

// Calibration value 0 holds the offset. Setting the texts starts no handler, since only the arrows
// and the button are connected. The layout comes last and finds the controls by their object
// names.
void frmCalibrate::Fill_41() {
    CommonCaption(fra_41);
    const LoggerRecord& r = Record();
    txtOffset_41->setText(NumberFormat(kOffsetPattern)(calibrate_rules::CalValue(r, 0)));
    txtRound_41->setText(QString::number(r.Decimals));
    cmdCalibrate_41->setText(LangText(kCalibrate));
    WidgetGeometry g(*this);
    calibrate_layouts::ArrangeFixedFrame(
        g, u"fra_41"_s, {u"txtOffset_41"_s, u"udOffset_41"_s, u"txtRound_41"_s, u"udRound_41"_s, u"cmdCalibrate_41"_s});
}

// Steps from the value in the record, not from the text, so the rounding to five decimals in the
// box does not add up over many presses.
void frmCalibrate::udOffset_41_Step(int direction) {
    LoggerRecord& r = Record();
    const double offset = calibrate_rules::SteppedOffset(calibrate_rules::CalValue(r, 0), direction);
    logger::SetCalValue(r, 0, offset);
    txtOffset_41->setText(NumberFormat(kOffsetPattern)(offset));
}

void frmCalibrate::udRound_41_Step(int direction) {
    LoggerRecord& r = Record();
    // Decimals and NumberFormat have to change together; otherwise the record's pattern would
    // still show the old number of decimals.
    r.Decimals = calibrate_rules::SteppedDecimals(r.Decimals, direction);
    r.NumberFormat = logger::NumberFormatFor(r.Decimals);
    txtRound_41->setText(QString::number(r.Decimals));
}

// Default steps and no store function are enough: the arrows have already put the offset and the
// decimals into the record.
void frmCalibrate::cmdCalibrate_41_Click() {
    Write({});
}

} // namespace ui
