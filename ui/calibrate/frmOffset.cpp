/*
 * Lets the user take one reading from a logger, state what that reading should be as a water level
 * or as a dip, and write the offset and mode that follow from it. SetLoggerArrayPosition has to
 * come first, because the record is looked up in the shared logger list by that position. A good
 * reading fills both LastLevel_ and ReferenceValue_ and enables Write; typing or switching the
 * option then changes only ReferenceValue_. Write derives the new offset from the pair and
 * switches itself off again. While a reading runs the controls are disabled, and that state also
 * blocks closing.
 */
#include "frmOffset.h"

#include "CalibrateControls.h"
#include "CalibrateRules.h"
#include "CalibrationWrite.h"
#include "OffsetRules.h"

#include "comm/CommandTable.h"
#include "comm/CommunFactory.h"
#include "comm/clsCommun.h"
#include "core/GlobalState.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "ui/main/WidgetGeometry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kCancel = 116;
constexpr int32_t kOnline = 134;
constexpr int32_t kNoReading = 218;
constexpr int32_t kTransmissionError = 324;
constexpr int32_t kWrite = 360;
constexpr int32_t kReference = 394;
constexpr int32_t kWaterLevel = 395;
constexpr int32_t kDip = 396;
constexpr int32_t kTitle = 397;
constexpr int32_t kOffsetTooLarge = 9175;

constexpr int16_t kB3ReplyLength = 6;
constexpr int16_t kReadValueReplyLength = 8;
// Where the unsigned 16-bit raw reading starts in the ReadValue reply, for which 8 bytes are
// requested.
constexpr std::size_t kRawReadingOffset = 4;

constexpr int32_t kStepTyped = 7;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kMode = 5;
// Six values are indices 0 to 5, just enough for the offset at 4 and the mode at 5.
constexpr std::size_t kScaleValues = 6;

constexpr TwipsBox kClient{0, 0, 5400, 2055};
constexpr double kLevelPointSize = 15.75;
const QColor kLevelColour(0, 192, 0);

// The level sits on the second line of its tall label.
QString LevelText(const QString& text) {
    return u"\n"_s + text;
}

// The result can be of another kind than bool; such a reply counts as a failure, as false does.
bool Succeeded(const LoggerReply& reply) {
    const bool* result = std::get_if<bool>(&reply.Result);
    return result && *result;
}

} // namespace

frmOffset::frmOffset(QWidget& owner, DialogServices services)
    : QDialog(&owner), owner_(&owner), services_(std::move(services)) {
    setObjectName(u"frmOffset"_s);
    setFont(platform::FormFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    lblOffset = MakeInFormFont<QLabel>(this, u"lblOffset"_s);
    txtOffset = TextBox(this, u"txtOffset"_s, 0, false);
    lblOffset->setBuddy(txtOffset);
    optWatterLevel = MakeInFormFont<QRadioButton>(this, u"optWatterLevel"_s);
    optAbfluss = MakeInFormFont<QRadioButton>(this, u"optAbfluss"_s);
    // Checked before the toggled signals are connected, so opt_Click does not run during
    // construction, when no logger has been chosen yet.
    optWatterLevel->setChecked(true);
    // No default button: Enter in the reference box presses nothing.
    cmdOnline = Button(this, u"cmdOnline"_s);
    cmdOK = Button(this, u"cmdOK"_s);
    // Write stays off until cmdOnline_Click has a reading, because the offset is worked out from
    // LastLevel_.
    cmdOK->setEnabled(false);
    cmdCancel = Button(this, u"cmdCancel"_s);
    lblOnline = MakeInFormFont<QLabel>(this, u"lblOnline"_s);
    QFont levelFont = lblOnline->font();
    levelFont.setPointSizeF(kLevelPointSize);
    levelFont.setBold(true);
    lblOnline->setFont(levelFont);
    lblOnline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label does not paint its own background by default; without this the white Window colour
    // set below would not show.
    lblOnline->setAutoFillBackground(true);
    QPalette look = lblOnline->palette();
    look.setColor(QPalette::Window, Qt::white);
    look.setColor(QPalette::WindowText, kLevelColour);
    lblOnline->setPalette(look);
    TabOrder({txtOffset, optWatterLevel, optAbfluss, cmdOnline, cmdOK, cmdCancel});
    // Digits, minus and one separator only; leaving the box shows the value read from it.
    txtOffset->installEventFilter(this);

    WidgetGeometry g(*this);
    g.Move(u"lblOffset"_s, {120, 120, 615, 195});
    g.Move(u"txtOffset"_s, {120, 360, 2000, 315});
    g.Move(u"optWatterLevel"_s, {120, 840, 2000, 315});
    g.Move(u"optAbfluss"_s, {120, 1200, 2000, 315});
    g.Move(u"cmdOnline"_s, {720, 1680, 1500, 315});
    g.Move(u"cmdOK"_s, {2280, 1680, 1500, 315});
    g.Move(u"cmdCancel"_s, {3840, 1680, 1500, 315});
    g.Move(u"lblOnline"_s, {2280, 360, 3015, 1215});
    // Sized, not placed: the window opens centred over its owner.
    setFixedSize(platform::PixelsFromTwips(static_cast<int32_t>(kClient.width)),
                 platform::PixelsFromTwips(static_cast<int32_t>(kClient.height)));
    SetCaptions();

    connect(cmdOnline, &QPushButton::clicked, this, [this] { Guard([&] { cmdOnline_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard([&] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([&] { close(); }); });
    // Switching options emits toggled twice, once for the button going off and once for the one
    // going on. Only the second may count: negating twice would turn 3.2 into -3.2 and back, and
    // the switch would have no effect.
    for (QRadioButton* option : {optWatterLevel, optAbfluss})
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                Guard([&] { opt_Click(); });
        });
    connect(txtOffset, &QLineEdit::textChanged, this, [this] { Guard([&] { txtOffset_Change(); }); });
}

void frmOffset::SetCaptions() {
    setWindowTitle(LangText(kTitle));
    SetCaption(lblOffset, LangText(kReference));
    optWatterLevel->setText(LangText(kWaterLevel));
    optAbfluss->setText(LangText(kDip));
    cmdOnline->setText(LangText(kOnline));
    cmdOK->setText(LangText(kWrite));
    cmdCancel->setText(LangText(kCancel));
    ShowLevel(LangText(kNoReading));
}

// Attaches the dialog to a logger and clears what was read for an earlier one. The position is set
// first, since ShowReference and the mode test below both go through Record().
void frmOffset::SetLoggerArrayPosition(int16_t position) {
    Guard([&] {
        LoggerArrayPosition_ = position;
        ReferenceValue_ = 0;
        LastLevel_ = 0;
        ShowReference();
        // Selecting dip flips the reference, which is 0 here.
        (calibrate_rules::CalValue(Record(), kMode) != 0 ? optAbfluss : optWatterLevel)->setChecked(true);
    });
}

// Looks the record up on each call instead of keeping a pointer, so format, mode and scale are the
// current ones after a write.
const LoggerRecord& frmOffset::Record() const {
    return modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_));
}

void frmOffset::ShowLevel(const QString& text) {
    lblOnline->setText(LevelText(text));
}

// Setting the text runs txtOffset_Change if the text differs, so ReferenceValue_ is then read back
// from what is shown. A level of 1.2345 shown as 1.23 goes on as 1.23.
void frmOffset::ShowReference() {
    txtOffset->setText(NumberFormat(Record().NumberFormat)(ReferenceValue_));
}

// While a reading runs every control is off, so nothing changes the record or
// closes the dialog while the transport lets events through.
void frmOffset::SetReading(bool running) {
    for (QWidget* control : std::initializer_list<QWidget*>{txtOffset, optWatterLevel, optAbfluss, cmdCancel, cmdOnline})
        control->setEnabled(!running);
    // Write is switched off at the start but not on again at the end. Only a successful reading
    // enables it, which cmdOnline_Click does itself.
    if (running)
        cmdOK->setEnabled(false);
}

// One reading with a transport front of its own; none when the logger did not
// answer or the record has no scale.
std::optional<double> frmOffset::ReadLevel() const {
    const LoggerRecord& r = Record();
    // Tested before anything is sent: without a scale the raw reading could not be turned into a
    // level.
    if (!offset_rules::HasScale(r))
        return std::nullopt;
    const std::unique_ptr<clsCommun> commun = comm::MakeCommun();
    // The B3 command has to be answered before the value is requested. Its reply is only tested
    // for being empty; the level comes from the second reply alone.
    if (!commun || commun->Data(r.LoggerID, comm::Cmd::B3, kB3ReplyLength, "").empty())
        return std::nullopt;
    const std::string reply = commun->Data(r.LoggerID, comm::Cmd::ReadValue, kReadValueReplyLength, "");
    if (reply.empty())
        return std::nullopt;
    return offset_rules::LevelOf(Record(), logger::Unsigned16At(reply, kRawReadingOffset));
}

void frmOffset::cmdOnline_Click() {
    SetReading(true);
    // The destructor gives the controls back on every way out, including the early return and an
    // exception. Otherwise the dialog could be left disabled, and closeEvent would refuse to close
    // it.
    struct ControlsBack {
        frmOffset& dialog;
        ~ControlsBack() { dialog.SetReading(false); }
    } back{*this};
    // Clears the shared flag so that a cancel left over from an earlier transmission is not
    // carried into this one.
    modGlobal.CancelFlag = false;
    const std::optional<double> level = ReadLevel();
    if (!level) {
        ShowLevel(LangText(kNoReading));
        LastLevel_ = 0;
        ReferenceValue_ = 0;
        return;
    }
    // Must come before ReferenceValue_ is set. Checking the option can run opt_Click, which
    // negates the reference; after the assignment a reading of 2.50 would turn into -2.50.
    if (calibrate_rules::CalValue(Record(), kMode) != 0)
        optAbfluss->setChecked(true);
    LastLevel_ = *level;
    ReferenceValue_ = *level;
    const NumberFormat shown(Record().NumberFormat);
    ShowLevel(shown(*level));
    ShowReference();
    // Stays on after the return, because the SetReading(false) in the destructor does not touch
    // this button.
    cmdOK->setEnabled(true);
}

// The offset comes from a reading made with the offset and mode of its time:
// after a write, failed or not, only a new reading enables Write again.
void frmOffset::cmdOK_Click() {
    const LoggerRecord& r = Record();
    // Worked out completely before the write starts. The edit below only copies offset and mode
    // from next.
    const offset_rules::NewReference next =
        offset_rules::ReferenceFor(r, LastLevel_, ReferenceValue_, optAbfluss->isChecked());
    // An offset too large for the record's decimals is refused before anything changes. Write
    // stays enabled, so the user can correct the reference and try again with the same reading.
    if (!offset_rules::OffsetFits(next.offset, r.Decimals)) {
        platform::ShowMessageBox(LangText(kOffsetTooLarge).arg(NumberFormat(r.NumberFormat)(next.offset)),
                                 platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
        return;
    }
    cmdOK->setEnabled(false);
    ShowLevel(LangText(kNoReading));
    modGlobal.CancelFlag = false;
    const LoggerReply reply = RunCalibrationWrite(services_, LoggerArrayPosition_, {true, true, QString()},
                                                  [&next](LoggerRecord& w) {
                                                      w.CalStep = kStepTyped;
                                                      // A record may hold fewer values than the indices
                                                      // used below. One with four values, for example, is
                                                      // extended to six first, as writing index 4 or 5
                                                      // would otherwise go past the end.
                                                      if (w.CalValues.size() < kScaleValues)
                                                          w.CalValues.resize(kScaleValues);
                                                      w.CalValues[kMode] = next.mode;
                                                      w.CalValues[kOffset] = next.offset;
                                                  });
    if (!Succeeded(reply)) {
        platform::ShowMessageBox(LangText(kTransmissionError), platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
        return;
    }
    // Shows the reference again in the format the record has after the write.
    ShowReference();
}

// Level and dip are the same number with opposite signs, so one handler serves both options.
// LastLevel_ keeps the value as it was read.
void frmOffset::opt_Click() {
    ReferenceValue_ = offset_rules::Negated(ReferenceValue_);
    ShowReference();
}

// Runs for typing and for texts set by ShowReference alike. It changes only the value and never
// the text, so the two cannot call each other endlessly.
void frmOffset::txtOffset_Change() {
    ReferenceValue_ =
        offset_rules::CheckDecimals(txtOffset->text(), offset_rules::ReferenceMask(Record().NumberFormat));
}

// Esc arrives here. Going through the Cancel button means it does nothing while that button is
// disabled, since click() on a disabled button is ignored, and otherwise takes the path through
// close() and closeEvent.
void frmOffset::reject() {
    cmdCancel->click();
}

// Every way of closing; refused while a reading runs.
void frmOffset::closeEvent(QCloseEvent* event) {
    // cmdOnline is disabled only by SetReading(true), so its state serves as the sign that a
    // reading is running.
    if (!cmdOnline->isEnabled()) {
        event->ignore();
        return;
    }
    // The owner is enabled before the close is accepted; a close refused above leaves it as it
    // was.
    if (owner_)
        owner_->setEnabled(true);
    event->accept();
}

// Returning true swallows a key before the box sees it. Everything else, the focus change
// included, goes on to the base class so that the box still does its own handling.
bool frmOffset::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtOffset) {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys without a printable character (the cursor keys, Delete, the
            // clipboard's) edit as usual; a pasted text that is no number reads as 0.
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !offset_rules::ReferenceKeyPasses(text.at(0), txtOffset->text()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Pasting passes the key filter by, so the box can hold text that is no number.
            // Leaving it replaces that text with the value actually in use.
            Guard([&] { ShowReference(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
