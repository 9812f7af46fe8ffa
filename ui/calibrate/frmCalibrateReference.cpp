// The reference frames: the thermocouple reference of a 4.3 logger, stored in
// its record for the next start, and the reference voltage of an 8.0 logger,
// written at once.
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"
#include "CalibrateRules.h"

#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "platform/MessageBox.h"
#include "ui/main/LocaleNumbers.h"
#include "ui/main/WidgetGeometry.h"

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kCalibrate = 257;
constexpr int32_t kReferenceLabel = 309;
constexpr int32_t kReferenceInfo = 310;
constexpr int32_t kOnlyNumbers = 311;
constexpr int32_t kVoltageRange = 9150;
constexpr int32_t kReferenceDecimals = 2;
constexpr double kDefaultVoltage = 2.5;
// These two limits only fill the warning text. The test itself is made in ReadReferenceVoltage, so
// a changed range has to be changed in both places or the message will name the wrong limits.
constexpr double kMinVoltage = 0.0001;
constexpr double kMaxVoltage = 6.5535;
// Index of the thermocouple reference among the record's calibration values. Fill_43 reads it and
// cmdCalibrate_43_Click stores it, so both must use the same one; the voltage below has its own
// index for the 8.0 record.
constexpr std::size_t kThermocoupleReference = 2;
constexpr std::size_t kReferenceVoltage = 0;

const calibrate_layouts::ReferenceFrame kFrame43{
    u"fra_43"_s,     u"txtInfo_43"_s,      u"lblReferenz_43"_s, u"txtReferenz_43"_s, u"lblTemp_43"_s,
    u"cmdCalibrate_43"_s, u"1000.00"_s, u"1000.00"_s};
const calibrate_layouts::ReferenceFrame kFrame80{
    u"fra_80"_s, u"txtInfo_80"_s, u"lblReferenz"_s, u"txtReferenz"_s, u"lblVolt"_s, u"cmdCalibrate_80"_s,
    u"8.8888"_s, u"8.88"_s};

const QString kVoltagePattern = u"0.0000"_s;

void Warn(const QString& text) {
    platform::ShowMessageBox(text, platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
}

} // namespace

// Builds the widgets both reference frames share and leaves the pointers in c. Signals are
// connected by the callers, because the two frames check their input at different times.
void frmCalibrate::BuildReferenceFrame(const calibrate_layouts::ReferenceFrame& names, ReferenceControls& c) {
    c.frame = Frame(this, names.frame);
    c.info = InfoBox(c.frame, names.info);
    c.label = MakeInFormFont<QLabel>(c.frame, names.label);
    c.value = TextBox(c.frame, names.value, 0, false);
    c.label->setBuddy(c.value);
    c.unit = MakeInFormFont<QLabel>(c.frame, names.unit);
    c.button = Button(c.frame, names.button);
}

// Sets the texts both frames share. The value arrives already formatted, since one caller takes
// the format from the record and the other a fixed pattern.
void frmCalibrate::FillReferenceFrame(const ReferenceControls& c, const QString& value, const QString& unit) {
    CommonCaption(c.frame);
    c.info->setPlainText(LangText(kReferenceInfo));
    SetCaption(c.label, LangText(kReferenceLabel));
    c.value->setText(value);
    SetCaption(c.unit, unit);
    c.button->setText(LangText(kCalibrate));
}

void frmCalibrate::Build_43() {
    BuildReferenceFrame(kFrame43, ref43_);
    connect(ref43_.value, &QLineEdit::textChanged, this, [this] { Guard([&] { txtReferenz_43_Change(); }); });
    connect(ref43_.button, &QPushButton::clicked, this, [this] { Guard([&] { cmdCalibrate_43_Click(); }); });
}

void frmCalibrate::Fill_43() {
    const LoggerRecord& r = Record();
    FillReferenceFrame(ref43_, NumberFormat(r.NumberFormat)(calibrate_rules::CalValue(r, kThermocoupleReference)),
                       r.Unit);
    // The explicit call covers the case where the box already held this text: setText then emits
    // no signal and the button would keep its old state.
    txtReferenz_43_Change();
    WidgetGeometry g(*this);
    calibrate_layouts::ArrangeReferenceFrame(g, kFrame43);
}

// Any readable number enables the button; no range is checked here.
void frmCalibrate::txtReferenz_43_Change() {
    ref43_.button->setEnabled(LocaleNumber(ref43_.value->text()).has_value());
}

// Stored only: the start dialog behind writes it with the start.
void frmCalibrate::cmdCalibrate_43_Click() {
    const std::optional<double> reference = LocaleNumber(ref43_.value->text());
    if (!reference)
        return;
    // Rounded to two decimals before it is stored, so a typed 21.456 becomes 21.46 in the record.
    logger::SetCalValue(Record(), kThermocoupleReference, RoundHalfUp(*reference, kReferenceDecimals));
    // The callback is optional, hence the test. It runs after the record has changed, so a list
    // filled from the records can show the new reference.
    if (services_.FillLoggerList)
        services_.FillLoggerList();
    close();
}

// The value box has no change handler here, so typing never switches the button off. The text is
// judged on the click instead, and a bad one is answered with a message.
void frmCalibrate::Build_80() {
    BuildReferenceFrame(kFrame80, ref80_);
    connect(ref80_.button, &QPushButton::clicked, this, [this] { Guard([&] { cmdCalibrate_80_Click(); }); });
}

// Always from the default, whatever the record holds.
void frmCalibrate::Fill_80() {
    FillReferenceFrame(ref80_, NumberFormat(kVoltagePattern)(kDefaultVoltage), Record().Unit);
    WidgetGeometry g(*this);
    calibrate_layouts::ArrangeReferenceFrame(g, kFrame80);
}

void frmCalibrate::cmdCalibrate_80_Click() {
    using calibrate_rules::VoltageInput;
    // The verdict separates text that is no number from a number outside the range. Whatever is
    // neither valid nor NotANumber gets the range message, so a further verdict would need a
    // branch of its own.
    const calibrate_rules::Voltage input = calibrate_rules::ReadReferenceVoltage(ref80_.value->text());
    if (input.verdict != VoltageInput::Valid) {
        const NumberFormat shown(kVoltagePattern);
        Warn(input.verdict == VoltageInput::NotANumber
                 ? LangText(kOnlyNumbers)
                 : LangText(kVoltageRange).arg(shown(kMinVoltage), shown(kMaxVoltage)));
        // Nothing has been written at this point. The frame stays as it is and the cursor returns
        // to the box with the rejected text.
        ref80_.value->setFocus();
        return;
    }
    // Sets only the voltage, using the number ReadReferenceVoltage has checked rather than parsing
    // the box again. Decimals and unit keep what the record holds.
    Write({true, true, QString()}, [&](LoggerRecord& r) { logger::SetCalValue(r, kReferenceVoltage, input.volts); });
}

} // namespace ui
