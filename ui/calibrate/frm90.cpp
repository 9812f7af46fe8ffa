/*
 * Shows a km logger's name and reading, lets the user change them, and writes them to the logger.
 * The dialog switches between viewing and editing, and its two buttons change caption and meaning
 * with the mode. KmValue_ carries the reading: it is loaded from the record, follows each readable
 * text in the box, and is what gets written. The write goes through RunCalibrationWrite with a
 * callback that stores the values in the record. Next sets Success_ and hides the dialog, which
 * ShowKmCheck then reads.
 */
#include "frm90.h"

#include "CalibrateControls.h"
#include "CalibrateRules.h"
#include "CalibrationWrite.h"

#include "comm/WireFrame.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "platform/MessageBox.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/WidgetGeometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kCancel = 116;
constexpr int32_t kLoggerName = 159;
constexpr int32_t kExecute = 183;
constexpr int32_t kTransmissionError = 324;
constexpr int32_t kTitle = 372;
constexpr int32_t kKmCount = 373;
constexpr int32_t kChange = 374;
constexpr int32_t kNext = 375;
constexpr int32_t kNewInstallation = 376;
constexpr int kNameLength = 15;
constexpr int kKmLength = 8;
constexpr int32_t kStepNewInstallation = 4;
// Positions in CalValues; KmValue in the calibrate rules reads elements 1 and 3, so both places
// must agree.
constexpr std::size_t kCountAtBase = 0;
constexpr std::size_t kKmAtInstallation = 1;
constexpr std::size_t kCountNow = 2;
constexpr std::size_t kKmCurrent = 3;
constexpr std::size_t kKmFactor = 4;
constexpr std::size_t kKmValues = 5;
const QString kKmPattern = u"000000"_s;
constexpr TwipsBox kClient{0, 0, 6240, 975};

// The restart of a new installation sends the start record's interval, which
// only a start from the start dialog fills: until then it gets the record's
// interval, or one second where the search found none (a km logger records
// by its ignition, not by the interval). The start record is left as found.
class RestartInterval {
public:
    explicit RestartInterval(const LoggerRecord& r) : kept_(modGlobal.StartSettings.IntervalText) {
        // The interval is a fraction of a day: 600 seconds are held as about 0.00694, and rounding
        // brings back the whole 600.
        const double seconds = RoundHalfToEven(r.SampleInterval.Value() * OleDate::SecondsPerDay);
        if (kept_.empty())
            modGlobal.StartSettings.IntervalText = comm::CountHex(seconds > 0 ? static_cast<int64_t>(seconds) : 1);
    }
    // Puts the kept text back on every way out of the scope, an exception included.
    ~RestartInterval() { modGlobal.StartSettings.IntervalText = kept_; }
    // A copy would write the kept text back a second time, at the end of its own life.
    RestartInterval(const RestartInterval&) = delete;
    RestartInterval& operator=(const RestartInterval&) = delete;

private:
    std::string kept_;
};

} // namespace

// The four connected handlers below run through here, so they share one guard and one handler
// position.
template <class Body> void frm90::Guard(Body&& body) {
    Guarded(PositionKmCheckHandler, std::forward<Body>(body));
}

frm90::frm90(int16_t index, DialogServices services) : services_(std::move(services)), LoggerIndex_(index) {
    setObjectName(u"frm90"_s);
    setFont(platform::FormFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    lblTachometer = MakeInFormFont<QLabel>(this, u"lblTachometer"_s);
    txtTachometer = TextBox(this, u"txtTachometer"_s, kKmLength, true);
    // Digits only; backspace and the cursor keys edit as usual.
    txtTachometer->installEventFilter(this);
    cmdEmend = Button(this, u"cmdEmend"_s);
    chkInit = MakeInFormFont<QCheckBox>(this, u"chkInit"_s);
    cmdCancel = Button(this, u"cmdCancel"_s);
    txtName = TextBox(this, u"txtName"_s, kNameLength, false);
    lblName = MakeInFormFont<QLabel>(this, u"lblName"_s);
    lblName->setBuddy(txtName);
    lblTachometer->setBuddy(txtTachometer);
    TabOrder({txtTachometer, cmdEmend, chkInit, cmdCancel, txtName});

    WidgetGeometry g(*this);
    g.PlaceClientArea(kClient);
    g.Move(u"lblName"_s, {100, 50, 555, 195});
    g.Move(u"txtName"_s, {100, 240, 2000, 315});
    g.Move(u"lblTachometer"_s, {2200, 50, 1005, 195});
    g.Move(u"txtTachometer"_s, {2200, 240, 1000, 315});
    g.Move(u"cmdEmend"_s, {3300, 240, 1400, 315});
    g.Move(u"cmdCancel"_s, {4750, 240, 1400, 315});
    g.Move(u"chkInit"_s, {100, 720, 6000, 195});

    connect(cmdEmend, &QPushButton::clicked, this, [this] { Guard([&] { cmdEmend_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([&] { cmdCancel_Click(); }); });
    connect(txtTachometer, &QLineEdit::textChanged, this, [this] { Guard([&] { txtTachometer_Change(); }); });
    connect(txtTachometer, &QLineEdit::editingFinished, this, [this] { Guard([&] { ShowKmValue(); }); });

    // Must be set before FillDialog, which shows it. Filling the box fires textChanged, and the
    // handler reads the same number back from the padded text.
    KmValue_ = calibrate_rules::KmValue(modGlobal.Loggers.at(static_cast<size_t>(LoggerIndex_)));
    FillDialog();
}

void frm90::FillDialog() {
    const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(LoggerIndex_));
    setWindowTitle(LangText(kTitle));
    SetCaption(lblName, LangText(kLoggerName));
    txtName->setText(r.LoggerName);
    SetCaption(lblTachometer, LangText(kKmCount));
    ShowKmValue();
    chkInit->setText(LangText(kNewInstallation));
    SetEditMode(false);
}

void frm90::ShowKmValue() {
    // Pads to six digits, so 42 shows as 000042. As the box loses focus or Enter is pressed, this
    // also replaces an emptied box with the last readable number.
    txtTachometer->setText(NumberFormat(kKmPattern)(KmValue_));
}

void frm90::SetEditMode(bool edit) {
    for (QLineEdit* box : {txtName, txtTachometer}) {
        box->setReadOnly(!edit);
        QPalette look = box->palette();
        // The colours come from the dialog's palette and not the box's own, so switching back
        // finds the original Base colour again.
        look.setColor(QPalette::Base, palette().color(edit ? QPalette::Base : QPalette::Button));
        look.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        box->setPalette(look);
    }
    chkInit->setEnabled(edit);
    cmdEmend->setText(LangText(edit ? kExecute : kChange));
    cmdCancel->setText(LangText(edit ? kCancel : kNext));
    if (edit) {
        txtTachometer->setFocus();
        // The whole reading is selected, so the first digit typed replaces it.
        txtTachometer->setSelection(0, kKmLength);
    }
}

bool frm90::IsEditMode() const {
    // The box's read-only flag is the mode itself; there is no separate variable to keep in step.
    return !txtTachometer->isReadOnly();
}

void frm90::cmdEmend_Click() {
    // The first press only opens the fields; the write runs on the next one, when the button reads
    // Execute.
    if (!IsEditMode()) {
        SetEditMode(true);
        return;
    }
    const bool newInstallation = chkInit->isChecked();
    const QString name = logger::TrimSpaces(txtName->text());
    // Taken from KmValue_ and not from the text, so an emptied box writes the last number that
    // could be read.
    const int32_t km = KmValue_;
    // Needs a name to live until the function ends; an unnamed temporary would put the old
    // interval back before the write runs.
    const RestartInterval interval(modGlobal.Loggers.at(static_cast<size_t>(LoggerIndex_)));
    const LoggerReply reply = RunCalibrationWrite(services_, LoggerIndex_, {}, [&](LoggerRecord& r) {
        // Set before CorrectingKm is asked below: step 4 is no correcting step, so a new
        // installation stores its reading as the one at installation even if the logger was at
        // step 1 or 2.
        if (newInstallation)
            r.CalStep = kStepNewInstallation;
        r.LoggerName = name;
        // Makes elements 0 to 4 exist before they are indexed; a longer list keeps its extra
        // values.
        if (r.CalValues.size() < kKmValues)
            r.CalValues.resize(kKmValues);
        // During a correction only the current reading is replaced, and the base values it is
        // measured against stay as they are.
        if (calibrate_rules::CorrectingKm(r)) {
            r.CalValues[kKmCurrent] = km;
            return;
        }
        // A reading at installation starts afresh: the counts, the current reading and the factor
        // from before no longer belong to it and are cleared.
        for (std::size_t k : {kCountAtBase, kKmCurrent, kCountNow, kKmFactor})
            r.CalValues[k] = 0;
        r.CalValues[kKmAtInstallation] = km;
    });
    if (reply.Failed)
        platform::ShowMessageBox(LangText(kTransmissionError), platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
    SetEditMode(false);
    // A new installation ends the dialog here without setting Success_, unlike the Next button.
    if (newInstallation)
        hide();
    Written_ = true;
}

void frm90::cmdCancel_Click() {
    if (IsEditMode()) {
        // Typing has already changed KmValue_, so cancelling must reload it from the record and
        // not just redraw the box.
        KmValue_ = calibrate_rules::KmValue(modGlobal.Loggers.at(static_cast<size_t>(LoggerIndex_)));
        ShowKmValue();
        SetEditMode(false);
        return;
    }
    Success_ = true;
    hide();
}

void frm90::txtTachometer_Change() {
    bool ok = false;
    // Empty text or one that is no whole number leaves KmValue_ at the last good number. Leading
    // zeros do no harm, as toInt reads base 10: 000123 gives 123.
    const int32_t km = txtTachometer->text().trimmed().toInt(&ok);
    if (ok)
        KmValue_ = km;
}

// Only the close box or the system menu closes it (the dialog hides itself):
// refused once a write has run.
void frm90::closeEvent(QCloseEvent* event) {
    // Written_ is set once a write has returned, whether or not its reply reports a failure;
    // before that the close box works as usual.
    if (Written_)
        event->ignore();
    else
        event->accept();
}

bool frm90::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTachometer && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Judged by the first character of the key's text, so a minus or a decimal point is
        // swallowed. Pasted text does not pass this test; what cannot be read as a number is
        // ignored in txtTachometer_Change.
        const QString text = key->text();
        // Typed characters other than digits are discarded; control keys
        // (backspace, Enter, the clipboard's) and keys without text go on.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
