// The pulse factor, counter reading, decimals and unit of a 9.3 logger (and
// the frame of a 3.1 logger, which has no such write).
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"
#include "CalibrateRules.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "platform/MessageBox.h"
#include "ui/main/LocaleNumbers.h"
#include "ui/main/WidgetGeometry.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

// The numbers from here to kDecimals are text ids: each is handed to LangText, so the wording
// follows the language in use. The three lengths below them go to TextBox for the edit boxes.
constexpr int32_t kCalibrate = 257;
constexpr int32_t kTransmissionError = 324;
constexpr int32_t kUnit = 344;
constexpr int32_t kFactor = 405;
constexpr int32_t kCounter = 406;
constexpr int32_t kDecimals = 407;
constexpr int kNumberLength = 10;
constexpr int kDecimalsLength = 2;
constexpr int kUnitLength = 3;

// Names of the widgets inside the frame, handed to ArrangeFixedFrame at the end of Fill_93. They
// must match the object names given in Build_93, so a widget renamed there has to be renamed here
// too.
const QStringList kInside{u"lblCounter_93"_s, u"txtCounter_93"_s, u"lblRound_93"_s, u"txtRound_93"_s,
                          u"vsbRound_93"_s,   u"lblOffset_93"_s,  u"txtOffset_93"_s, u"lblUnit_93"_s,
                          u"txtUnit_93"_s,    u"cmdCalibrate_93"_s};

} // namespace

// Creates the widgets, places the ones with a fixed box and connects the signals, but sets no
// caption or value: Fill_93 does that from the record. Fill_93 and the handlers use these pointers
// unchecked, so this has to run before them.
void frmCalibrate::Build_93() {
    fra_93 = Frame(this, u"fra_93"_s);
    lblCounter_93 = MakeInFormFont<QLabel>(fra_93, u"lblCounter_93"_s);
    txtCounter_93 = TextBox(fra_93, u"txtCounter_93"_s, kNumberLength, true);
    lblCounter_93->setBuddy(txtCounter_93);
    lblRound_93 = MakeInFormFont<QLabel>(fra_93, u"lblRound_93"_s);
    txtRound_93 = TextBox(fra_93, u"txtRound_93"_s, kDecimalsLength, true);
    // The box only displays the decimals. They are changed through the scroll bar, whose handler
    // rewrites this text, so box and bar cannot disagree through typing.
    txtRound_93->setReadOnly(true);
    vsbRound_93 = MakeInFormFont<QScrollBar>(fra_93, u"vsbRound_93"_s);
    vsbRound_93->setOrientation(Qt::Vertical);
    // Held as 4 minus the decimals, so the upper end is 4 and the upper arrow raises them.
    vsbRound_93->setRange(0, calibrate_rules::kMaxPulseDecimals);
    lblRound_93->setBuddy(vsbRound_93);
    lblOffset_93 = MakeInFormFont<QLabel>(fra_93, u"lblOffset_93"_s);
    txtOffset_93 = TextBox(fra_93, u"txtOffset_93"_s, kNumberLength, true);
    lblOffset_93->setBuddy(txtOffset_93);
    lblUnit_93 = MakeInFormFont<QLabel>(fra_93, u"lblUnit_93"_s);
    txtUnit_93 = TextBox(fra_93, u"txtUnit_93"_s, kUnitLength, true);
    lblUnit_93->setBuddy(txtUnit_93);
    cmdCalibrate_93 = Button(fra_93, u"cmdCalibrate_93"_s);
    TabOrder({txtCounter_93, txtRound_93, vsbRound_93, txtOffset_93, txtUnit_93, cmdCalibrate_93});

    WidgetGeometry g(*this);
    g.Move(u"txtCounter_93"_s, {100, 480, 1300, 330});
    g.Move(u"txtRound_93"_s, {1450, 480, 1250, 330});
    g.Move(u"vsbRound_93"_s, {2700, 480, 200, 330});
    g.Move(u"txtOffset_93"_s, {100, 1170, 1300, 330});
    g.Move(u"txtUnit_93"_s, {1450, 1170, 1400, 330});
    g.Move(u"cmdCalibrate_93"_s, {100, 1600, 2750, 330});

    // textChanged also fires when the program sets the text, so Fill_93 and vsbRound_93_Change
    // trigger the same check as typing does. The decimals box needs no connection, as its text
    // follows the scroll bar.
    connect(txtCounter_93, &QLineEdit::textChanged, this, [this] { Guard([&] { CheckInput_93(); }); });
    connect(txtOffset_93, &QLineEdit::textChanged, this, [this] { Guard([&] { CheckInput_93(); }); });
    connect(vsbRound_93, &QScrollBar::valueChanged, this, [this] { Guard([&] { vsbRound_93_Change(); }); });
    connect(cmdCalibrate_93, &QPushButton::clicked, this, [this] { Guard([&] { cmdCalibrate_93_Click(); }); });
}

// Loads the frame from the current record. It also changes the record: its decimals are limited
// before they are shown, so bar, box and record agree from the start.
void frmCalibrate::Fill_93() {
    CommonCaption(fra_93);
    LoggerRecord& r = Record();
    // The scroll bar holds 0 to 4; a record beyond gets the limited value.
    r.Decimals = calibrate_rules::PulseDecimals(r.Decimals);
    const NumberFormat shown(r.NumberFormat);
    // Without the blocker, setValue would run vsbRound_93_Change while the boxes still hold their
    // earlier texts, and would reformat those if the button happened to be on.
    const QSignalBlocker quiet(vsbRound_93);
    // With 3 decimals in the record the bar is set to 4 - 3 = 1, and Decimals_93 later gets 4 - 1
    // = 3 back. Changing one of the two subtractions means changing the other.
    vsbRound_93->setValue(calibrate_rules::kMaxPulseDecimals - r.Decimals);
    SetCaption(lblCounter_93, LangText(kCounter));
    txtCounter_93->setText(shown(r.CounterReading));
    SetCaption(lblRound_93, LangText(kDecimals));
    txtRound_93->setText(QString::number(r.Decimals));
    SetCaption(lblUnit_93, LangText(kUnit));
    txtUnit_93->setText(r.Unit);
    SetCaption(lblOffset_93, LangText(kFactor));
    // Calibration value 0 holds the pulse factor; cmdCalibrate_93_Click writes the same index.
    txtOffset_93->setText(shown(calibrate_rules::CalValue(r, 0)));
    cmdCalibrate_93->setText(LangText(kCalibrate));
    WidgetGeometry g(*this);
    g.Move(u"lblCounter_93"_s, 100, 285);
    g.Move(u"lblRound_93"_s, 1450, 285);
    g.Move(u"lblOffset_93"_s, 100, 945);
    g.Move(u"lblUnit_93"_s, 1450, 945);
    // Called outright because setText emits nothing when the text stays the same, for instance
    // when two loggers share factor and counter. The button would then keep the state of the
    // earlier record.
    CheckInput_93();
    calibrate_layouts::ArrangeFixedFrame(g, u"fra_93"_s, kInside);
}

int32_t frmCalibrate::Decimals_93() const {
    return calibrate_rules::kMaxPulseDecimals - vsbRound_93->value();
}

// A 3.1 logger has no such write: a write that must fail would leave a
// working logger marked not calibrated.
void frmCalibrate::CheckInput_93() {
    // The version is tested first, so for a 3.1 logger the button stays off whatever is typed. For
    // others the factor, the counter and the chosen decimals are judged together.
    const bool valid = Record().LoggerVersion != LoggerType::V31 &&
                       calibrate_rules::PulseInputValid(txtOffset_93->text(), txtCounter_93->text(),
                                                        Decimals_93());
    if (cmdCalibrate_93->isEnabled() != valid)
        cmdCalibrate_93->setEnabled(valid);
}

// Shows the new number of decimals and rewrites factor and counter in the matching format. The
// rewritten texts are what a later change and the write read, so digits the format drops do not
// come back when the decimals are raised again.
void frmCalibrate::vsbRound_93_Change() {
    const int32_t decimals = Decimals_93();
    txtRound_93->setText(QString::number(decimals));
    // The enabled button stands for valid input. When it is off, the typed texts are left alone
    // for the user to correct, and only the decimals box has changed.
    if (!cmdCalibrate_93->isEnabled())
        return;
    const NumberFormat shown(logger::NumberFormatFor(decimals));
    // Each rewrite checks the input again, so the second may find the button off.
    if (const std::optional<double> factor = LocaleNumber(txtOffset_93->text()))
        txtOffset_93->setText(shown(*factor));
    if (const std::optional<double> counter = LocaleNumber(txtCounter_93->text()))
        txtCounter_93->setText(shown(*counter));
}

void frmCalibrate::cmdCalibrate_93_Click() {
    // Both numbers are read before anything is sent. If either text cannot be read the click ends
    // here, with record and logger untouched.
    const std::optional<double> factor = LocaleNumber(txtOffset_93->text());
    const std::optional<double> counter = LocaleNumber(txtCounter_93->text());
    if (!factor || !counter)
        return;
    // Factor, counter, decimals and unit are set in one edit and so go out in one write. The unit
    // loses its surrounding spaces on the way.
    const LoggerReply reply = Write({true, true, QString()}, [&](LoggerRecord& r) {
        logger::SetCalValue(r, 0, *factor);
        r.CounterReading = *counter;
        r.Decimals = Decimals_93();
        r.Unit = logger::TrimSpaces(txtUnit_93->text());
    });
    // The reply holds one of several kinds of result, and only a bool that is true equals this
    // one. A false or a result of another kind gives the transmission error and leaves the state
    // unassigned here.
    if (reply.Result == ReplyResult(true))
        Record().State = LoggerState::StateFound;
    else
        platform::ShowMessageBox(LangText(kTransmissionError), platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
}

} // namespace ui
