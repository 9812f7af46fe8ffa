// The scaled-input frames of types 8.1 to 8.3: one family built per type.
// The two calibration points with their raw counts, the decimals, the unit
// and the sensor supply, each field checked as it changes; a service code
// word typed into the information box unlocks the supply selector.
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"
#include "CalibrateRules.h"

#include "core/GlobalState.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "ui/main/EventHook.h"
#include "ui/main/LocaleNumbers.h"
#include "ui/main/WidgetGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace calibrate_controls;
using namespace calibrate_rules;

namespace ui {
namespace {

constexpr int32_t kMin = 196;
constexpr int32_t kMax = 197;
constexpr int32_t kCalibrate = 257;
constexpr int32_t kUnit = 344;
constexpr int32_t kDecimals = 345;
constexpr int32_t kSensorToMinimum = 346;
constexpr int32_t kSensorToMaximum = 347;
// In the order of ItemOff, ItemOn and ItemTimed, which serve as indexes into the selector.
constexpr int32_t kSupplyItems[] = {387, 388, 389};
// At this CalStep the information box asks for the sensor's maximum, at any other for its minimum.
constexpr int32_t kStepUpperPoint = 6;
// The record's calibration values come in pairs, raw count before value: 0 and 1 for the lower
// point, 2 and 3 for the upper.
constexpr std::size_t kRawMin = 0;
constexpr std::size_t kValueMin = 1;
constexpr std::size_t kRawMax = 2;
constexpr std::size_t kValueMax = 3;
constexpr int kRawLength = 5;
constexpr int kDecimalsLength = 2;
constexpr int kUnitLength = 5;

// A regional number rewritten in the pattern; any other text stays.
void Reformat(QLineEdit* box, const QString& pattern) {
    if (const std::optional<double> value = LocaleNumber(box->text()))
        box->setText(NumberFormat(pattern)(*value));
}

// Sets the text only when the rule returns one. Setting it fires textChanged and so another check,
// which ends once the rule has nothing left to correct.
void Clamp(QLineEdit* box, double low, double high) {
    if (const std::optional<QString> clamped = ClampedText(box->text(), low, high))
        box->setText(*clamped);
}

} // namespace

void frmCalibrate::Build_8x(ScaledControls& c, const ScaledType& type) {
    // The suffix keeps the three families' object names apart; ArrangeFrame_8x gets the same
    // suffix to find them.
    const auto name = [&](const char* base) { return QString::fromLatin1(base) + type.suffix; };
    c.type = &type;
    c.frame = Frame(this, name("fra"));
    c.info = InfoBox(c.frame, name("txtInfo"));
    // Not a tab stop, but a click gives it the keys of the code word.
    c.info->setFocusPolicy(Qt::ClickFocus);
    c.lblMin = MakeInFormFont<QLabel>(c.frame, name("lblMin"));
    c.txtMin = TextBox(c.frame, name("txtMin"), 0, true);
    c.lblMin->setBuddy(c.txtMin);
    c.lblMax = MakeInFormFont<QLabel>(c.frame, name("lblMax"));
    c.txtMax = TextBox(c.frame, name("txtMax"), 0, true);
    c.lblMax->setBuddy(c.txtMax);
    c.chkHexOn = MakeInFormFont<QCheckBox>(c.frame, name("chkHexOn"));
    c.txtMinHex = TextBox(c.frame, name("txtMin_Hex"), kRawLength, true);
    c.txtMaxHex = TextBox(c.frame, name("txtMax_Hex"), kRawLength, true);
    c.lblRound = MakeInFormFont<QLabel>(c.frame, name("lblRound"));
    c.txtRound = TextBox(c.frame, name("txtRound"), kDecimalsLength, true);
    c.lblRound->setBuddy(c.txtRound);
    // Held as 4 minus the decimals, so the upper end is 4 and the upper arrow adds one.
    c.vsbRound = VerticalBar(c.frame, name("vsbRound"), 0, kMaxScaledDecimals);
    c.vsbRound->setValue(kMaxScaledDecimals);
    c.lblUnit = MakeInFormFont<QLabel>(c.frame, name("lblUnit"));
    c.txtUnit = TextBox(c.frame, name("txtUnit"), kUnitLength, false);
    c.txtUnit->setEnabled(type.unitEditable);
    c.lblUnit->setBuddy(c.txtUnit);
    c.cboStatus = MakeInFormFont<QComboBox>(c.frame, name("cboStatus"));
    c.cboStatus->setEnabled(type.selectorAtOpening);
    c.txtTime = TextBox(c.frame, name("txtTime"), 0, true);
    c.txtTime->setReadOnly(true);
    // Held as 256 minus the seconds where the upper arrow lengthens the time.
    c.vsbTime = VerticalBar(c.frame, name("vsbTime"), kShortestSupply, kLongestSupply);
    c.cmdCalibrate = Button(c.frame, name("cmdCalibrate"));
    // Has to come before the connections below: vsbTime_8x_Change writes to the record, and in the
    // constructor no position is set yet.
    SetTime_8x(c, kShortestSupply);
    TabOrder({c.txtMin, c.txtMax, c.chkHexOn, c.txtMinHex, c.txtMaxHex, c.txtRound, c.vsbRound, c.txtUnit,
              c.cboStatus, c.txtTime, c.vsbTime, c.cmdCalibrate});

    ScaledControls* frame = &c;
    // Turns a handler into a slot without arguments, bound to this frame's controls. One set of
    // handlers thus serves all three types.
    const auto guarded = [this, frame](void (frmCalibrate::*handler)(ScaledControls&)) {
        return [this, frame, handler] { Guard([&] { (this->*handler)(*frame); }); };
    };
    // The decimals box is left out because its own handler ends with the same check.
    for (QLineEdit* box : {c.txtMin, c.txtMax, c.txtMinHex, c.txtMaxHex, c.txtUnit})
        connect(box, &QLineEdit::textChanged, this, guarded(&frmCalibrate::CheckInput_8x));
    for (QLineEdit* box : {c.txtMin, c.txtMax})
        EventHook::Install(*box, [this, frame, box](QEvent& event) {
            if (event.type() == QEvent::FocusOut)
                Guard([&] { txtValue_8x_LostFocus(*frame, box); });
            // False lets the box handle the event as usual; the hook only listens.
            return false;
        });
    // The check has to run on ticking too, since the tick alone can make two equal raw counts
    // invalid, and its removal valid again.
    connect(c.chkHexOn, &QCheckBox::toggled, this, [this, frame](bool ticked) {
        Guard([&] {
            EnableHexFields_8x(*frame, ticked);
            CheckInput_8x(*frame);
        });
    });
    connect(c.txtRound, &QLineEdit::textChanged, this, guarded(&frmCalibrate::txtRound_8x_Change));
    connect(c.vsbRound, &QScrollBar::valueChanged, this, guarded(&frmCalibrate::vsbRound_8x_Change));
    connect(c.vsbTime, &QScrollBar::valueChanged, this, guarded(&frmCalibrate::vsbTime_8x_Change));
    connect(c.cboStatus, &QComboBox::currentIndexChanged, this, [this, frame](int item) {
        // An index of -1 means that nothing is selected, which is no choice to store.
        if (item >= 0)
            Guard([&] { cboStatus_8x_Click(*frame); });
    });
    EventHook::Install(*c.info, [this, frame](QEvent& event) {
        if (event.type() == QEvent::KeyPress)
            Guard([&] { txtInfo_8x_KeyPress(*frame, static_cast<QKeyEvent&>(event).text()); });
        return false;
    });
    connect(c.cmdCalibrate, &QPushButton::clicked, this, guarded(&frmCalibrate::cmdCalibrate_8x_Click));
}

void frmCalibrate::Fill_8x(ScaledControls& c) {
    CommonCaption(c.frame);
    LoggerRecord& r = Record();
    // A new buffer drops a word left half typed before this fill.
    c.codeWord = CodeWordBuffer(ServiceCodeWord());
    // The record's decimals as they came, before the limit below.
    const NumberFormat shown(logger::NumberFormatFor(r.Decimals));
    c.info->setPlainText(LangText(r.CalStep == kStepUpperPoint ? kSensorToMaximum : kSensorToMinimum));
    SetCaption(c.lblMin, LangText(kMin));
    c.txtMin->setText(shown(CalValue(r, kValueMin)));
    c.txtMinHex->setText(PlainNumber(CalValue(r, kRawMin)));
    SetCaption(c.lblMax, LangText(kMax));
    c.txtMax->setText(shown(CalValue(r, kValueMax)));
    c.txtMaxHex->setText(PlainNumber(CalValue(r, kRawMax)));
    c.chkHexOn->setChecked(false);
    // Called directly because setChecked(false) sends no signal when the box was already unticked,
    // as it is at first.
    EnableHexFields_8x(c, false);
    SetCaption(c.lblUnit, LangText(kUnit));
    c.txtUnit->setText(r.Unit);
    SetCaption(c.lblRound, LangText(kDecimals));
    // Limits the record itself, not just the display. With 6 decimals the record becomes 4 and the
    // bar goes to 4 - 4 = 0; its change then rewrites both values with four decimals.
    r.Decimals = std::clamp(r.Decimals, 0, kMaxScaledDecimals);
    c.vsbRound->setValue(kMaxScaledDecimals - r.Decimals);
    // Needed for a record with 0 decimals: the bar already stands at 4, so it sends no change that
    // would fill this box.
    c.txtRound->setText(QString::number(r.Decimals));
    FillSupply_8x(c);
    c.txtTime->setText(QString::number(Time_8x(c)));
    c.cmdCalibrate->setText(LangText(kCalibrate));
    // The checks set off by the lines above saw half-filled fields; this one decides with all of
    // them in place.
    CheckInput_8x(c);
    WidgetGeometry g(*this);
    calibrate_layouts::ArrangeFrame_8x(g, c.type->suffix);
}

// Selecting an item runs its handling, so the time controls follow the mode
// and the record keeps its supply.
void frmCalibrate::FillSupply_8x(ScaledControls& c) {
    {
        // Without the blocker, the first item added would become the current one and its handler
        // would overwrite the record's supply before it is read below.
        const QSignalBlocker quiet(c.cboStatus);
        c.cboStatus->clear();
        for (int32_t item : kSupplyItems)
            c.cboStatus->addItem(LangText(item));
        // From no selection, each choice below is a change and so runs cboStatus_8x_Click.
        c.cboStatus->setCurrentIndex(-1);
    }
    const int32_t supply = Record().SensorSupply;
    if (supply == kSupplyOff) {
        c.cboStatus->setCurrentIndex(ItemOff);
    } else if (supply == kSupplyOn) {
        c.cboStatus->setCurrentIndex(ItemOn);
    } else if (supply > kSupplyOn) {
        // Off is only displayed. From kSupplyUnoffered on, the handler returns before it writes,
        // so the record keeps its value; the selector and the time fields are locked here instead.
        c.cboStatus->setCurrentIndex(ItemOff);
        c.cboStatus->setEnabled(false);
        EnableTimeFields_8x(c, false);
    } else {
        // The time has to be in the bar before the item is selected, because the handler stores
        // what the bar says. A supply of 30 where the upper arrow lengthens puts the bar at 256 -
        // 30 = 226, which Time_8x reads back as 30.
        SetTime_8x(c, supply);
        c.cboStatus->setCurrentIndex(ItemTimed);
    }
}

int32_t frmCalibrate::Decimals_8x(const ScaledControls& c) const {
    return kMaxScaledDecimals - c.vsbRound->value();
}

int32_t frmCalibrate::Time_8x(const ScaledControls& c) const {
    const int value = c.vsbTime->value();
    return c.type->timeUpLengthens ? kShortestSupply + kLongestSupply - value : value;
}

void frmCalibrate::SetTime_8x(ScaledControls& c, int32_t seconds) {
    // The same subtraction as in Time_8x, which undoes itself: both must change together.
    c.vsbTime->setValue(c.type->timeUpLengthens ? kShortestSupply + kLongestSupply - seconds : seconds);
}

std::optional<frmCalibrate::ScaledInput> frmCalibrate::Input_8x(const ScaledControls& c) const {
    const std::optional<double> min = LocaleNumber(c.txtMin->text());
    const std::optional<double> max = LocaleNumber(c.txtMax->text());
    const std::optional<double> rawMin = LocaleNumber(c.txtMinHex->text());
    const std::optional<double> rawMax = LocaleNumber(c.txtMaxHex->text());
    // The decimals have to be a number as well, though they are not part of the result.
    if (!min || !max || !rawMin || !rawMax || !LocaleNumber(c.txtRound->text()))
        return std::nullopt;
    // Two points with the same raw count define no line. The test applies only while the counts
    // are typed by hand; counts taken from the record pass as they are.
    if (c.chkHexOn->isChecked() && SameRawCount(*rawMin, *rawMax))
        return std::nullopt;
    return ScaledInput{*min, *max, *rawMin, *rawMax};
}

// A clamped text is a change of its field and checks again.
void frmCalibrate::CheckInput_8x(ScaledControls& c) {
    // A corrected text starts a nested check that finishes before this one goes on, so the result
    // below is read from the final texts.
    for (QLineEdit* box : {c.txtMin, c.txtMax})
        Clamp(box, kLowestScaledValue, kHighestScaledValue);
    for (QLineEdit* box : {c.txtMinHex, c.txtMaxHex})
        Clamp(box, 0, c.type->rawBound);
    const bool valid = Input_8x(c).has_value();
    if (c.cmdCalibrate->isEnabled() != valid)
        c.cmdCalibrate->setEnabled(valid);
}

void frmCalibrate::EnableHexFields_8x(ScaledControls& c, bool enabled) {
    c.txtMinHex->setEnabled(enabled);
    c.txtMaxHex->setEnabled(enabled);
}

void frmCalibrate::EnableTimeFields_8x(ScaledControls& c, bool enabled) {
    c.txtTime->setEnabled(enabled);
    c.vsbTime->setEnabled(enabled);
}

// The record changes at once; the logger gets the supply with its next start.
void frmCalibrate::cboStatus_8x_Click(ScaledControls& c) {
    LoggerRecord& r = Record();
    // Protects a supply that the selector does not offer from being replaced by the Off that
    // FillSupply_8x displays for it.
    if (r.SensorSupply >= kSupplyUnoffered)
        return;
    switch (c.cboStatus->currentIndex()) {
    case ItemOff:
        EnableTimeFields_8x(c, false);
        r.SensorSupply = kSupplyOff;
        break;
    case ItemOn:
        EnableTimeFields_8x(c, false);
        r.SensorSupply = kSupplyOn;
        break;
    case ItemTimed:
        EnableTimeFields_8x(c, true);
        // Takes up the time the bar still holds, so a change to Off and back keeps the seconds.
        r.SensorSupply = Time_8x(c);
        break;
    default:
        break;
    }
}

// Stores the seconds without asking for the selected item: the bar is enabled along with the timed
// one and disabled with the other two.
void frmCalibrate::vsbTime_8x_Change(ScaledControls& c) {
    c.txtTime->setText(QString::number(Time_8x(c)));
    Record().SensorSupply = Time_8x(c);
}

// Setting the box calls txtRound_8x_Change, which puts the bar to the value it already has; that
// sends no signal, so the two stop there.
void frmCalibrate::vsbRound_8x_Change(ScaledControls& c) {
    const int32_t decimals = Decimals_8x(c);
    c.txtRound->setText(QString::number(decimals));
    for (QLineEdit* box : {c.txtMin, c.txtMax})
        Reformat(box, logger::NumberFormatFor(decimals));
}

// Text that gives no decimals leaves the bar where it was. If it is no number at all, the check
// disables Calibrate.
void frmCalibrate::txtRound_8x_Change(ScaledControls& c) {
    if (const std::optional<int32_t> decimals = TypedDecimals(c.txtRound->text()))
        c.vsbRound->setValue(kMaxScaledDecimals - *decimals);
    CheckInput_8x(c);
}

void frmCalibrate::txtValue_8x_LostFocus(ScaledControls& c, QLineEdit* box) {
    // Done on leaving the field, not on each key, so the text is not rewritten under the user's
    // cursor.
    Reformat(box, logger::NumberFormatFor(Decimals_8x(c)));
}

// The key is otherwise ignored: the box is read-only.
void frmCalibrate::txtInfo_8x_KeyPress(ScaledControls& c, const QString& typed) {
    // Keys such as Shift bring an empty text and leave the buffer as it was. Type() returns true
    // at the character that completes the word.
    for (const QChar character : typed) {
        if (!c.codeWord.Type(character))
            continue;
        // Written directly, since selecting Off sends no signal when it is already displayed. It
        // also replaces an unoffered supply, so that cboStatus_8x_Click accepts later choices.
        Record().SensorSupply = kSupplyOff;
        if (c.type->codeWordSelectsOff)
            c.cboStatus->setCurrentIndex(ItemOff);
        c.cboStatus->setEnabled(true);
    }
}

} // namespace ui
