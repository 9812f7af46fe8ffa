/*
 * Shows one logger's live value and memory by polling it, one tick at a time. A single-shot timer
 * runs Poll and then EndOfTick, which either starts the timer again or ends the dialog, so two
 * ticks never overlap. The shared modGlobal.CancelFlag carries the wish to stop: Close and Escape
 * set it, Poll looks at it between transport calls, and EndOfTick clears it and unloads. Each tick
 * reads the logger's record by its position in the table, and the layout is computed again
 * whenever the memory area or the status changes.
 */
#include "frmOnline.h"

#include "DialogControls.h"

#include "comm/CommandTable.h"
#include "comm/CommunFactory.h"
#include "comm/clsCommun.h"
#include "comm/clsSockIrDA.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"
#include "ui/main/HandlerGuard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace dialog_controls;

namespace ui {
namespace {

constexpr int32_t kLoggerId = 158;
constexpr int32_t kMemoryLevel = 212;
constexpr int32_t kSwitchedOff = 219;
constexpr int32_t kNoProgram = 220;
constexpr int32_t kClose = 116;
// Counts from the end of one tick to the start of the next, so a slow reply stretches the cycle
// instead of queueing ticks.
constexpr int kTickMilliseconds = 500;
constexpr int16_t kStatusReplyLength = 22;
constexpr double kFullMemory = 100;
constexpr float kMargin = 100;
constexpr float kTopMargin = 50;
constexpr float kGap = 50;
const QColor kValueColour(0, 192, 0);
const QColor kValueBackground(224, 224, 224);

// The two values are equal just when a change is due: hidden and wanted, or showing and unwanted.
// isHidden() is the control's own flag and does not depend on the dialog being visible.
void SetShown(QWidget& control, bool shown) {
    if (control.isHidden() == shown)
        control.setVisible(shown);
}

void SetText(QLabel& label, const QString& text) {
    if (label.text() != text)
        label.setText(text);
}

} // namespace

// The order matters: SetChannelLabels fills type_, which ArrangeControls needs for the width and
// the value height, and the timer starts last, when the controls and the transport front exist.
frmOnline::frmOnline(int16_t LoggerArrayPosition, std::function<void()> FillLoggerList, QWidget* parent)
    : QDialog(parent), LoggerArrayPosition_(LoggerArrayPosition), FillLoggerList_(std::move(FillLoggerList)) {
    setObjectName(u"frmOnline"_s);
    setFont(platform::FormFont());
    // A dialog frame without a title bar: Close is the one way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    lblLoggerID = MakeInFormFont<QLabel>(this, u"lblLoggerID"_s);
    lblLoggerType = MakeInFormFont<QLabel>(this, u"lblLoggerType"_s);
    lblMeasuring = MakeInFormFont<QLabel>(this, u"lblMeasuring"_s);
    lblMeasuring->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMeasuring->setAlignment(Qt::AlignCenter);
    // A label does not paint its background by itself; without this the Window colour set below
    // would not show.
    lblMeasuring->setAutoFillBackground(true);
    QPalette look = lblMeasuring->palette();
    look.setColor(QPalette::Window, kValueBackground);
    look.setColor(QPalette::WindowText, kValueColour);
    lblMeasuring->setPalette(look);
    lblMemoryLevel = MakeInFormFont<QLabel>(this, u"lblMemoryLevel"_s);
    lblMemoryValue = MakeInFormFont<QLabel>(this, u"lblMemoryValue"_s);
    lblMemoryValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pgbMemoryLevel = MakeInFormFont<QProgressBar>(this, u"pgbMemoryLevel"_s);
    pgbMemoryLevel->setRange(0, static_cast<int>(kFullMemory));
    pgbMemoryLevel->setTextVisible(false);
    lblStatus = MakeInFormFont<QLabel>(this, u"lblStatus"_s);
    cmdClose = MakeInFormFont<QPushButton>(this, u"cmdClose"_s);
    tmrOnLine_.setObjectName(u"tmrOnLine"_s);
    tmrOnLine_.setSingleShot(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Guarded(PositionOnlineHandler, [this] { cmdClose_Click(); }); });
    connect(&tmrOnLine_, &QTimer::timeout, this, [this] { tmrOnLine_Timer(); });

    Commun_ = comm::MakeCommun();
    SetChannelLabels();
    ArrangeControls();
    // A flag left set by an earlier action would make the first tick unload the dialog.
    modGlobal.CancelFlag = false;
    tmrOnLine_.start(kTickMilliseconds);
}

frmOnline::~frmOnline() = default;

void frmOnline::SetChannelLabels() {
    const LoggerRecord& r = logger::RecordAt(LoggerArrayPosition_);
    lblLoggerID->setText(LangText(kLoggerId) + u' ' + r.LoggerID);
    // Everything that depends on the kind of logger comes from type_: font size, placeholder
    // lines, reply length, window width and value height.
    type_ = online::TypeOf(r.LoggerVersion);
    lblLoggerType->setText(online::TypeCaption(r));
    lblMemoryLevel->setText(LangText(kMemoryLevel));
    lblMemoryLevel->hide();
    lblMemoryValue->clear();
    lblMemoryValue->hide(); // the whole memory area waits for the first tick
    SetValueFont(type_.FontSize);
    lblMeasuring->setText(online::Placeholder(type_.BuildLines));
    lblStatus->hide();
    lblStatus->setText(LangText(kSwitchedOff));
    pgbMemoryLevel->setValue(0);
    pgbMemoryLevel->hide();
    cmdClose->setDefault(true);
    cmdClose->setText(LangText(kClose));
}

void frmOnline::SetValueFont(int points) {
    QFont font = platform::FormFont();
    font.setBold(true);
    font.setPointSize(points);
    lblMeasuring->setFont(font);
}

void frmOnline::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Guarded(PositionOnlineHandler, [this] { ArrangeControls(); });
}

// Rows from the top: ID and type, the value, the memory caption and level,
// the bar (or the status in its place), Close; the window as high as they
// need and as wide as the type's width, or the two captions where they need more.
void frmOnline::ArrangeControls() {
    if (isMinimized())
        return;
    const auto textWidth = [this](const QString& text) {
        // The ampersand only marks the shortcut letter and is not drawn, so it must not count in
        // the width.
        return Twips(fontMetrics().horizontalAdvance(QString(text).remove(u'&')));
    };
    // Resizes the label to its text as well as measuring it, so later reads of its height and
    // bottom edge are right.
    const auto fitted = [](QLabel& label) {
        label.adjustSize();
        return Twips(label.width());
    };
    const float idWidth = fitted(*lblLoggerID);
    const float typeWidth = fitted(*lblLoggerType);
    const float frame = Twips(frameGeometry().width() - width());
    // The type's width includes the window frame, the captions' need does not. With a width of
    // 4000, a frame of 100 and captions of 2000 and 1900, the captions win: 3900 against 2000 +
    // 1900 + 300 = 4200. The three margins lie left, between and right.
    const float inner = std::max(type_.WindowWidth - frame, idWidth + typeWidth + 3 * kMargin);
    MoveTwips(*lblLoggerID, kMargin, kTopMargin);
    MoveTwips(*lblLoggerType, inner - (typeWidth + kMargin), kTopMargin);
    MoveTwips(*lblMeasuring, kMargin, BottomTwips(*lblLoggerID) + kGap, inner - 2 * kMargin, type_.ValueHeight);
    const float memoryTop = BottomTwips(*lblMeasuring) + kGap;
    // Called only for the resizing; the bar below is placed from this label's bottom edge and
    // height.
    fitted(*lblMemoryLevel);
    MoveTwips(*lblMemoryLevel, kMargin, memoryTop);
    MoveTwips(*lblMemoryValue, inner - (fitted(*lblMemoryValue) + kMargin), memoryTop);
    MoveTwips(*pgbMemoryLevel, kMargin, BottomTwips(*lblMemoryLevel) + kGap, inner - 2 * kMargin,
              HeightTwips(*lblMemoryLevel) + kMargin);
    MoveTwips(*lblStatus, inner / 2 - fitted(*lblStatus) / 2, TopTwips(*pgbMemoryLevel));
    const float line = Twips(fontMetrics().height());
    const float buttonWidth = textWidth(cmdClose->text()) + line + kMargin;
    MoveTwips(*cmdClose, inner / 2 - buttonWidth / 2, BottomTwips(*pgbMemoryLevel) + kGap, buttonWidth, line + kMargin);
    const QSize client(platform::PixelsFromTwips(static_cast<int32_t>(inner)),
                       platform::PixelsFromTwips(static_cast<int32_t>(BottomTwips(*cmdClose) + kTopMargin)));
    // A new size brings a resizeEvent, which calls ArrangeControls again; the comparison stops
    // that second pass from setting the same size once more.
    if (size() != client)
        setFixedSize(client);
}

void frmOnline::tmrOnLine_Timer() {
    // The tick can also be called directly; a timeout still pending must not then start another
    // one.
    tmrOnLine_.stop();
    // Covers Poll alone, where the transport is in use. closeEvent reads it to decide whether
    // Commun_ may be destroyed at once.
    inTick_ = true;
    Guarded(PositionOnlineHandler, [this] { Poll(); });
    inTick_ = false;
    // Guarded separately from Poll, so that an error in the poll does not skip the decision to go
    // on or to unload.
    Guarded(PositionOnlineHandler, [this] { EndOfTick(); });
}

// The live value, then the status and memory level unless the logger is
// switched off or its full memory is on show; any set Cancel ends it early.
void frmOnline::Poll() {
    if (modGlobal.CancelFlag)
        return;
    const QString noValue = online::Placeholder(type_.TickLines);
    const QString id = logger::RecordAt(LoggerArrayPosition_).LoggerID;
    const std::string live = Commun_->Data(id, comm::Cmd::ReadValue, type_.ReplyLength, "");
    if (live.empty()) {
        ShowValue(noValue);
    } else {
        const online::ValueText value = online::OnlineValueText(live, logger::RecordAt(LoggerArrayPosition_));
        // The smaller set of work is done once: after the size is stored in type_, later ticks
        // find it equal and leave the font alone.
        if (value.NotPossible && type_.FontSize != online::kNotPossibleFontSize) {
            type_.FontSize = online::kNotPossibleFontSize; // for the rest of the dialog's life
            SetValueFont(type_.FontSize);
        }
        ShowValue(value.Text);
    }
    // Close may have been pressed while Data was waiting for the reply.
    if (modGlobal.CancelFlag)
        return;
    if (logger::RecordAt(LoggerArrayPosition_).State == LoggerState::StateSwitchedOff) {
        ShowStatus(kSwitchedOff);
        return;
    }
    // The bar must already be showing: a record that is at 100 when the dialog opens still gets
    // one status request, which brings the memory area up.
    if (logger::RecordAt(LoggerArrayPosition_).MemoryLevel >= kFullMemory && !pgbMemoryLevel->isHidden())
        return;
    const std::string status = Commun_->Data(id, comm::Cmd::ReadStatus, kStatusReplyLength, "");
    if (status.empty()) {
        ShowValue(noValue);
        return;
    }
    SetMemoryLevel(LoggerArrayPosition_, status);
    LoggerRecord& r = logger::RecordAt(LoggerArrayPosition_);
    // Read only after SetMemoryLevel has taken in the new status; with no memory used there is a
    // text instead of a percentage.
    if (r.MemoryUsed == 0) {
        ShowStatus(kNoProgram);
        return;
    }
    // An equal level is not enough, since ShowStatus hides the bar: 40 %, then a status text, then
    // 40 % again must bring the bar back.
    if (shownLevel_ == r.MemoryLevel && !pgbMemoryLevel->isHidden())
        return;
    if (r.State == LoggerState::StateNoProgram)
        r.State = LoggerState::StateFound;
    ShowMemory(r.MemoryLevel);
}

void frmOnline::EndOfTick() {
    if (!modGlobal.CancelFlag) {
        tmrOnLine_.start(kTickMilliseconds);
        return;
    }
    // The flag is shared with the rest of the program, so it is cleared before the list is
    // rebuilt.
    modGlobal.CancelFlag = false;
    // A close by the system skips the rebuild, and an empty function must not be called.
    if (!systemClose_ && FillLoggerList_)
        FillLoggerList_();
    Unload();
}

void frmOnline::ShowValue(const QString& text) {
    SetText(*lblMeasuring, text);
}

void frmOnline::ShowStatus(int32_t text) {
    SetText(*lblStatus, LangText(text));
    SetShown(*pgbMemoryLevel, false);
    SetShown(*lblMemoryLevel, false);
    SetShown(*lblMemoryValue, false);
    SetShown(*lblStatus, true);
    ArrangeControls();
}

void frmOnline::ShowMemory(double level) {
    SetShown(*pgbMemoryLevel, true);
    SetShown(*lblMemoryLevel, true);
    SetShown(*lblMemoryValue, true);
    SetShown(*lblStatus, false);
    // The bar drops the fraction while the text keeps two decimals: 99.97 fills the bar to 99.
    pgbMemoryLevel->setValue(static_cast<int>(level));
    const QString percent = NumberFormat(u"0.00"_s)(level) + u" %"_s;
    lblMemoryValue->setText(percent);
    pgbMemoryLevel->setToolTip(LangText(kMemoryLevel) + u' ' + percent);
    shownLevel_ = level;
    ArrangeControls();
}

void frmOnline::cmdClose_Click() {
    modGlobal.CancelFlag = true;
    // Setting the flag does not wake a socket that is waiting, so the infrared socket, if there is
    // one, is cancelled as well.
    if (modGlobal.ComSettings.Type == static_cast<int32_t>(ComType::ComTypeIrDASocket) && modGlobal.GlobalSockIrDA)
        modGlobal.GlobalSockIrDA->Cancel();
}

// Does not call QDialog::reject, which would hide the dialog while a tick may still be using the
// transport.
void frmOnline::reject() {
    Guarded(PositionOnlineHandler, [this] { cmdClose_Click(); });
}

// A close request from the system: at once between ticks; during a tick it
// asks the tick to stop, which then unloads the dialog, as the system's close,
// once it has left the transport front.
void frmOnline::closeEvent(QCloseEvent* event) {
    // Qt must not close the window itself; Unload does it through done().
    event->ignore();
    if (!inTick_) {
        Unload();
        return;
    }
    systemClose_ = true;
    Guarded(PositionOnlineHandler, [this] { cmdClose_Click(); });
}

void frmOnline::Unload() {
    // The timer stops before the transport front goes, because a later tick would call Data
    // through a null pointer.
    tmrOnLine_.stop();
    Commun_.reset();
    done(QDialog::Rejected);
}

} // namespace ui
