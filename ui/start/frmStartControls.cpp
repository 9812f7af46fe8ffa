// The form data of the start dialog: every control in its frame, under its
// name, in the state the dialog loads with.
#include "frmStartControls.h"

#include "UpDown.h"

#include "platform/widgets/FormFont.h"
#include "platform/widgets/NamedControl.h"
#include "ui/main/FieldLook.h"
#include "ui/main/TwipsGeometry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::MakeNamed;

namespace ui {
namespace {

// Creates the start dialog's timer, frames and controls, and ties their signals to the form's
// handlers. BuildControls fills the shared Controls struct with pointers to widgets made under the
// window or one of its frames; Connect reads those pointers, so it has to come second. The small
// helpers at the top give each kind of control its common setup. Captions and values are left to
// the fills, which write into these same controls later.
constexpr int kTickMs = 250;
constexpr int kNameLength = 15;
// Qt applies a maximum length to text set by code too, so a limit that a fill formats to more than
// five characters is cut: 100.25 would show as 100.2.
constexpr int kChannelLimitLength = 5;
// Three digits hold durations up to 999 seconds.
constexpr int kDurationLength = 3;
// Sizes from here on are in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so
// an arrow pair is 16 by 21 pixels.
constexpr float kUpDownWidth = 240;
constexpr float kRowHeight = 315;
constexpr float kEndWidth = 2010;
constexpr float kEndHeight = 330;

QGroupBox* Frame(QWidget* parent, const QString& name) {
    auto* frame = MakeNamed<QGroupBox>(parent, name);
    SetTitledFrameLook(*frame);
    return frame;
}

QLabel* Label(QWidget* parent, const QString& name) {
    auto* label = MakeNamed<QLabel>(parent, name);
    // Plain text keeps Qt from guessing at rich text, so a string with angle brackets is shown
    // literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// 32767 is also QLineEdit's own default, so leaving the argument out sets no tighter limit.
QLineEdit* TextBox(QWidget* parent, const QString& name, int maxLength = 32767) {
    auto* box = MakeNamed<QLineEdit>(parent, name);
    box->setMaxLength(maxLength);
    return box;
}

UpDown* UpDownOf(QWidget* parent, const QString& name) {
    auto* upDown = MakeNamed<UpDown>(parent, name);
    // Only the size counts here; the corner at 0, 0 is a placeholder.
    MoveTwips(*upDown, 0, 0, kUpDownWidth, kRowHeight);
    return upDown;
}

// One suffix names all three controls: UpperLimitingValue61X gives lblUpperLimitingValue61X,
// txtUpperLimitingValue61X and udUpperLimitingValue61X. The braces evaluate left to right, so
// label, box and arrows are always created in that order, which Qt also takes as the initial tab
// order.
frmStart::Controls::Limit LimitOf(QWidget* frame, const QString& suffix, int maxLength = 32767) {
    frmStart::Controls::Limit limit{Label(frame, u"lbl"_s + suffix),
                                    TextBox(frame, u"txt"_s + suffix, maxLength),
                                    UpDownOf(frame, u"ud"_s + suffix)};
    limit.label->setBuddy(limit.text);
    return limit;
}

} // namespace

// The state can't simply be cast: Qt numbers partially checked 1 and checked 2, the reverse of the
// values returned here. Callers that compare with 0, such as ChannelBox_Click, count a greyed box
// as ticked.
uint8_t BoxValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void frmStart::BuildControls() {
    Controls& c = *controls_;
    c.tmrNow = MakeNamed<QTimer>(window_, u"tmrNow"_s);
    // Four ticks a second; the timer gets its interval here but is not started.
    c.tmrNow->setInterval(kTickMs);
    BuildInfoFrame();
    BuildSettingsFrame();
    BuildThresholdFrame();
    BuildTwoChannelFrames();
    BuildOptionFrames();
    // The buttons must exist before the font loop below, which reaches only widgets already
    // created, at any depth under the window.
    BuildButtons();
    // The frames' style sheets would give their controls the application's font.
    for (QWidget* control : window_->findChildren<QWidget*>())
        control->setFont(platform::FormFont());
}

void frmStart::BuildInfoFrame() {
    Controls& c = *controls_;
    c.fraLoggerInfo = Frame(window_, u"fraLoggerInfo"_s);
    QWidget* f = c.fraLoggerInfo;
    c.lblLoggerID = Label(f, u"lblLoggerID"_s);
    c.lblID = Label(f, u"lblID"_s);
    c.lblLoggerType = Label(f, u"lblLoggerType"_s);
    c.lblType = Label(f, u"lblType"_s);
    c.lblLoggerRange = Label(f, u"lblLoggerRange"_s);
    c.lblRange = Label(f, u"lblRange"_s);
    c.lblLoggerMemory = Label(f, u"lblLoggerMemory"_s);
    c.lblMemory = Label(f, u"lblMemory"_s);
    c.lblWarning = Label(f, u"lblWarning"_s);
    c.lblWarning->setStyleSheet(u"color: #FF0000"_s);
}

void frmStart::BuildSettingsFrame() {
    Controls& c = *controls_;
    c.fraLoggerSettings = Frame(window_, u"fraLoggerSettings"_s);
    QWidget* f = c.fraLoggerSettings;
    c.lblLoggerName = Label(f, u"lblLoggerName"_s);
    // Names are cut at 15 characters, whether typed or set by code.
    c.txtLoggerName = TextBox(f, u"txtLoggerName"_s, kNameLength);
    c.lblLoggerName->setBuddy(c.txtLoggerName);
    c.cmdAdditionalInfo = MakeNamed<QPushButton>(f, u"cmdAdditionalInfo"_s);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter in a text box
    // could then press this one.
    c.cmdAdditionalInfo->setAutoDefault(false);
    c.txtAdditionalInfo = MakeNamed<QPlainTextEdit>(f, u"txtAdditionalInfo"_s);
    c.txtAdditionalInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Starts closed; cmdAdditionalInfo_Click toggles it. Siblings created later stack above it,
    // which is why that handler raises it.
    c.txtAdditionalInfo->hide();
    c.lblFrom = Label(f, u"lblFrom"_s);
    c.dtpFrom = MakeNamed<QDateTimeEdit>(f, u"dtpFrom"_s);
    c.lblFrom->setBuddy(c.dtpFrom);
    c.lblTo = Label(f, u"lblTo"_s);
    c.lblToDateTime = Label(f, u"lblToDateTime"_s);
    // The buddy is itself a label and takes no input, but having one makes Qt treat an ampersand
    // in the caption as an access key mark instead of drawing it.
    c.lblTo->setBuddy(c.lblToDateTime);
    MoveTwips(*c.lblToDateTime, 0, 0, kEndWidth, kEndHeight);
    c.lblRangeInterval = Label(f, u"lblRangeInterval"_s);
    c.dtpRangeInterval = MakeNamed<QDateTimeEdit>(f, u"dtpRangeInterval"_s);
    c.lblRangeInterval->setBuddy(c.dtpRangeInterval);
    c.chkStartNow = MakeNamed<QCheckBox>(f, u"chkStartNow"_s);
    c.chkLoggerSwith = MakeNamed<QCheckBox>(f, u"chkLoggerSwith"_s);
    c.chkWrap_a_Round = MakeNamed<QCheckBox>(f, u"chkWrap_a_Round"_s);
    // Stays out of view, and Connect gives it no handler.
    c.chkWrap_a_Round->hide();
}

void frmStart::BuildThresholdFrame() {
    Controls& c = *controls_;
    c.fraStartThreshold = Frame(window_, u"fraStartThreshold"_s);
    c.chkStartThresholdSwith = MakeNamed<QCheckBox>(c.fraStartThreshold, u"chkStartThresholdSwith"_s);
    // These two boxes keep the wide default length, unlike the five-character boxes of the channel
    // rows.
    c.upper = LimitOf(c.fraStartThreshold, u"UpperLimitingValue"_s);
    c.under = LimitOf(c.fraStartThreshold, u"UnderLimitingValue"_s);
}

void frmStart::BuildTwoChannelFrames() {
    Controls& c = *controls_;
    c.fraAxleSwith = Frame(window_, u"fraAxleSwith"_s);
    c.chkAxleX = MakeNamed<QCheckBox>(c.fraAxleSwith, u"chkAxleX"_s);
    c.chkAxleY = MakeNamed<QCheckBox>(c.fraAxleSwith, u"chkAxleY"_s);
    c.fraStartThreshold61 = Frame(window_, u"fraStartThreshold61"_s);
    QWidget* f = c.fraStartThreshold61;
    c.chkStartThresholdSwith61 = MakeNamed<QCheckBox>(f, u"chkStartThresholdSwith61"_s);
    // The row is a pointer into the Controls struct, so the assignments in the loop reach the
    // form's own fields and not a copy. X is built before Y, and upper before under within each
    // row.
    for (auto [row, axle] : {std::pair{&c.axleX, u"X"_s}, std::pair{&c.axleY, u"Y"_s}}) {
        row->caption = Label(f, u"lblAxle"_s + axle);
        row->upper = LimitOf(f, u"UpperLimitingValue61"_s + axle, kChannelLimitLength);
        row->under = LimitOf(f, u"UnderLimitingValue61"_s + axle, kChannelLimitLength);
        for (QLineEdit* box : {row->upper.text, row->under.text})
            box->setAlignment(Qt::AlignRight);
    }
}

// Radio buttons exclude each other only among siblings, so each group needs its own frame:
// choosing a sensitivity leaves the measuring solution alone.
void frmStart::BuildOptionFrames() {
    Controls& c = *controls_;
    c.fraMeasuringSolution = Frame(window_, u"fraMeasuringSolution"_s);
    for (size_t i = 0; i < c.optMeasuringSolution.size(); ++i)
        c.optMeasuringSolution[i] =
            MakeNamed<QRadioButton>(c.fraMeasuringSolution, u"optMeasuringSolution_%1"_s.arg(i));
    // The middle option keeps its place in the array, so the indexes of the other two stay 0 and
    // 2, but it can be neither seen nor chosen.
    c.optMeasuringSolution[1]->setEnabled(false);
    c.optMeasuringSolution[1]->hide();
    c.fraSensitivity = Frame(window_, u"fraSensitivity"_s);
    for (size_t i = 0; i < c.optSensitivity.size(); ++i)
        c.optSensitivity[i] = MakeNamed<QRadioButton>(c.fraSensitivity, u"optSensitivity_%1"_s.arg(i));
    // Gives the group a choice from the start, so one sensitivity is selected even if the user
    // never touches it.
    c.optSensitivity[0]->setChecked(true);
    c.fraMeasuringLength = Frame(window_, u"fraMeasuringLength"_s);
    QWidget* f = c.fraMeasuringLength;
    c.lblMeasuringLength = Label(f, u"lblMeasuringLength"_s);
    c.txtMeasuringLength = TextBox(f, u"txtMeasuringLength"_s, kDurationLength);
    c.udMeasuringLength = UpDownOf(f, u"udMeasuringLength"_s);
    c.lblMeasuringLengthWorth = Label(f, u"lblMeasuringLengthWorth"_s);
    c.lblMeasuringLength->setBuddy(c.txtMeasuringLength);
}

// Execute is left out of the loop below and keeps Qt's auto-default, so it is the button that
// Enter in a single-line box can lead to.
void frmStart::BuildButtons() {
    Controls& c = *controls_;
    c.cmdCarryOut = MakeNamed<QPushButton>(window_, u"cmdCarryOut"_s);
    c.cmdCancel = MakeNamed<QPushButton>(window_, u"cmdCancel"_s);
    c.cmdCalibrate = MakeNamed<QPushButton>(window_, u"cmdCalibrate"_s);
    c.cmdText = MakeNamed<QPushButton>(window_, u"cmdText"_s);
    for (QPushButton* button : {c.cmdCancel, c.cmdCalibrate, c.cmdText})
        button->setAutoDefault(false);
}

void frmStart::Connect() {
    Controls& c = *controls_;
    // Each handler takes no arguments, so the signal's own are dropped, and each call goes through
    // Guard. The window is the context object: the connections end with it, but until then the
    // lambdas use this form, which must still exist.
    const auto on = [this](auto* sender, auto signal, void (frmStart::*handler)()) {
        QObject::connect(sender, signal, window_, [this, handler] { Guard([&] { (this->*handler)(); }); });
    };
    on(c.tmrNow, &QTimer::timeout, &frmStart::tmrNow_Timer);
    // This signal also fires when code changes the box, so a fill that ticks one runs the same
    // handling as the user. The date signals below behave alike.
    on(c.chkStartNow, &QCheckBox::stateChanged, &frmStart::chkStartNow_Click);
    on(c.dtpFrom, &QDateTimeEdit::dateTimeChanged, &frmStart::dtpFrom_Change);
    on(c.dtpRangeInterval, &QDateTimeEdit::dateTimeChanged, &frmStart::dtpRangeInterval_Change);
    for (QRadioButton* option : c.optMeasuringSolution)
        on(option, &QRadioButton::clicked, &frmStart::optMeasuringSolution_Click);
    on(c.chkStartThresholdSwith, &QCheckBox::stateChanged, &frmStart::chkStartThresholdSwith_Click);
    on(c.chkStartThresholdSwith61, &QCheckBox::stateChanged, &frmStart::chkStartThresholdSwith61_Click);
    on(c.txtAdditionalInfo, &QPlainTextEdit::textChanged, &frmStart::txtAdditionalInfo_Change);
    on(c.cmdCarryOut, &QPushButton::clicked, &frmStart::cmdCarryOut_Click);
    on(c.cmdAdditionalInfo, &QPushButton::clicked, &frmStart::cmdAdditionalInfo_Click);
    on(c.cmdCalibrate, &QPushButton::clicked, &frmStart::cmdCalibrate_Click);
    on(c.cmdText, &QPushButton::clicked, &frmStart::cmdText_Click);
    on(c.cmdCancel, &QPushButton::clicked, &frmStart::cmdCancel_Click);
    ConnectLimits();
    ConnectDuration();
    ConnectChannels();
}

} // namespace ui
