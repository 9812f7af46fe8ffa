/*
 * Runs one logger or file action behind a modal window and passes its reports to the status line
 * and bar. ShowModal loads the window and the workers; the window's first show then starts the
 * action, which runs to its end inside the modal loop and closes the window. The setters must
 * therefore be called before ShowModal, and the reply is read after it. Cancel is signalled
 * through the shared modGlobal.CancelFlag, cleared at the start of each run.
 */
#include "frmWorks.h"

#include "ExportData.h"
#include "FillLoggerTable.h"
#include "WorkStatusCaptions.h"
#include "WorksDialog.h"

#include "comm/clsSockIrDA.h"
#include "core/ErrorBox.h"
#include "core/ExitProgram.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/Rounding.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cassert>
#include <chrono>

namespace {

constexpr int32_t kCancel = 116;
constexpr int32_t kBytesPerBlock = 8;
constexpr std::chrono::milliseconds kBarFrame{40};
const QString kFormName = QStringLiteral("frmWorks");
// A logger's ID is three bytes in hex: the widest six hex digits.
const QString kWidestLoggerID = QStringLiteral("DDDDDD");

// Not an owner: dialog_ holds the window, and Form_Load and Form_Unload keep this pointer in step
// with it.
WorksDialog* gLoaded = nullptr;
const frmWorks* gInstance = nullptr;

// The record index the fill's option names; a text that is no number is a type mismatch.
int16_t RecordIndexOf(const QString& option) {
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12. The conversion also fails outside
    // -32768 to 32767, so "40000" ends in the same error as "abc".
    const int16_t index = option.trimmed().toShort(&ok);
    if (!ok)
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    return index;
}

} // namespace

frmWorks::frmWorks(MainWindowHooks& window, platform::FlexGrid& grid, WorkObjectFactory factory)
    : window_(window), grid_(grid), factory_(std::move(factory)) {
    assert(!gInstance && "one work runner per process");
    gInstance = this;
}

frmWorks::~frmWorks() {
    Form_Unload();
    gInstance = nullptr;
}

WorksDialog* frmWorks::Loaded() {
    return gLoaded;
}

void frmWorks::ShowModal() {
    Form_Load();
    dialog_->exec();
    Form_Unload();
    // The exchange empties ended_ before the throw, so a later show cannot raise the same process
    // end again.
    if (std::optional<platform::ProcessEnded> ended = std::exchange(ended_, std::nullopt))
        throw *ended;
}

void frmWorks::Form_Load() {
    objects_ = factory_(window_);
    // The handlers write to dialog_, which is made further down, so a worker must not report
    // before Form_Load has finished.
    objects_.Logger->ChangeWorkStatus = [this](const QString& Text, int32_t Status, uint8_t Percent) {
        clsLogger_ChangeWorkStatus(Text, Status, Percent);
    };
    objects_.Logger->ChangeGetLoggerArrayCount = [this](int16_t Count) { clsLogger_ChangeGetLoggerArrayCount(Count); };
    objects_.FileWork->ChangeWorkStatus = [this](const QString& Text, int32_t Status, uint8_t Percent) {
        clsFileWork_ChangeWorkStatus(Text, Status, Percent);
    };

    dialog_ = std::make_unique<WorksDialog>();
    // Without a title of its own the desktop would name the window after the
    // executable: it carries the program's title, as its message boxes do.
    dialog_->setWindowTitle(modGlobal.AppTitle);
    // The logger gets the handle of the hidden box; key-downs arriving there come back through
    // KeyDown as block counts.
    objects_.Logger->SetWnd(dialog_->TxtWorkHandle());
    dialog_->lblText().setText(PleaseWaitCaption());
    dialog_->cmdCancel().setText(LangText(kCancel));
    dialog_->lblTime().setText(QTime(0, 0).toString(LocaleService::QtTimePattern(modGlobal.TimeFormat)));
    dialog_->FitStatusLine(EveryWorkStatusCaption(kWidestLoggerID));
    dialog_->Shown = [this] { Form_Activate(); };
    dialog_->KeyDown = [this](int KeyCode) { txtWork_KeyDown(KeyCode); };
    QObject::connect(&dialog_->cmdCancel(), &QPushButton::clicked, [this] { cmdCancel_Click(); });
    QObject::connect(&dialog_->tmrTime(), &QTimer::timeout, [this] { tmrTime_Timer(); });
    gLoaded = dialog_.get();
    // An end of the program during the action only closes the window; the
    // runner unloads once the action has returned.
    RegisterFormUnloader(kFormName, [this] {
        // Unloading here during a run would destroy the window and the workers while RunAction is
        // still using them.
        if (running_)
            dialog_->done(0);
        else
            Form_Unload();
    });
}

void frmWorks::Form_Activate() {
    ElapsedSeconds_ = 0;
    modGlobal.CancelFlag = false;
    dialog_->tmrTime().start();
    running_ = true;
    // Qt does not support exceptions passing through its event loop, and this code runs inside
    // exec(), so a process end is stored instead of leaving the handler.
    try {
        TrapAndContinue(PositionRun, [this] { RunAction(); });
    } catch (const platform::ProcessEnded& ended) {
        ended_ = ended; // handed on once the modal loop has returned
    }
    running_ = false;
    dialog_->tmrTime().stop();
    dialog_->done(0);
}

// Table fill and export write to the label and bar themselves and set no reply, so LoggerReply_
// keeps its earlier value after them. A code without a case of its own goes to the logger
// unchanged.
void frmWorks::RunAction() {
    switch (LoggerAction_) {
    case LoggerActionCode::OpenFiles: {
        QString result;
        objects_.FileWork->OpenFile(SetFileName_, result);
        LoggerReply_ = result;
        break;
    }
    case LoggerActionCode::FillTable:
        FillLoggerTable(grid_, RecordIndexOf(LoggerOption_), Axle_, dialog_->lblText(), dialog_->pgbWorks());
        break;
    case LoggerActionCode::Export:
        ExportData({LoggerArrayPosition_, LoggerOption_, SetFileName_}, dialog_->lblText(), dialog_->pgbWorks());
        break;
    default: {
        ::LoggerReply reply;
        objects_.Logger->ActionLogger(LoggerOption_, reply, LoggerAction_);
        LoggerReply_ = reply;
        break;
    }
    }
}

// Does nothing when no window is loaded, so the destructor and the unloader may call it at any
// time between runs. The global pointer is cleared first, so Loaded() does not hand out a window
// being destroyed.
void frmWorks::Form_Unload() {
    if (!dialog_)
        return;
    UnregisterFormUnloader(kFormName);
    gLoaded = nullptr;
    dialog_.reset();
    objects_.Logger.reset();
    objects_.FileWork.reset();
}

// Does not close the window: that happens in Form_Activate once the action returns. The button
// stays disabled until the next load makes a new window.
void frmWorks::cmdCancel_Click() {
    modGlobal.CancelFlag = true;
    dialog_->cmdCancel().setEnabled(false);
    if (modGlobal.ComSettings.Type == static_cast<int32_t>(ComType::ComTypeIrDASocket) && modGlobal.GlobalSockIrDA)
        modGlobal.GlobalSockIrDA->Cancel();
}

void frmWorks::tmrTime_Timer() {
    // Counts ticks instead of reading a clock, so the shown time is right only while the timer
    // fires once a second.
    ++ElapsedSeconds_;
    dialog_->lblTime().setText(ElapsedText());
}

QString frmWorks::ElapsedText() const {
    // QTime wraps at midnight: 3725 seconds show as 1:02:05, and 86400 start again at zero.
    return QTime(0, 0).addSecs(ElapsedSeconds_).toString(LocaleService::QtTimePattern(modGlobal.TimeFormat));
}

// The key code carries a number of blocks, not a key. With 8000 bytes used there are 1000 blocks,
// so code 250 gives 250 / 10 = 25 percent.
void frmWorks::txtWork_KeyDown(int KeyCode) {
    if (LoggerArrayPosition_ < 0 || static_cast<size_t>(LoggerArrayPosition_) >= modGlobal.Loggers.size())
        return;
    const double blocks =
        RoundHalfToEven(static_cast<double>(modGlobal.Loggers[static_cast<size_t>(LoggerArrayPosition_)].MemoryUsed) /
                        kBytesPerBlock);
    if (blocks <= 0.0)
        return; // no whole block: nothing to measure against
    const int percent = static_cast<int>(std::clamp(RoundHalfToEven(KeyCode / (blocks / 100.0)), 0.0, 100.0));
    if (dialog_->pgbWorks().value() != percent)
        dialog_->pgbWorks().setValue(percent);
}

void frmWorks::clsLogger_ChangeWorkStatus(const QString& Text, int32_t Status, uint8_t Percent) {
    // No caption leaves the status line as it was; the bar still moves.
    if (const std::optional<QString> caption =
            WorkStatusCaption(WorkStatusSource::Logger, Text, Status, modGlobal.StartSettings.SwitchOff))
        dialog_->SetStatus(*caption);
    dialog_->pgbWorks().setValue(Percent);
}

// A file converts in a few milliseconds and the bar would paint each of its
// percents: it paints once, then holds its paints for a frame and shows the
// latest value at the frame's end.
void frmWorks::clsFileWork_ChangeWorkStatus(const QString& Text, int32_t Status, uint8_t Percent) {
    if (const std::optional<QString> caption = WorkStatusCaption(WorkStatusSource::FileWork, Text, Status, false))
        dialog_->SetStatus(*caption);
    QProgressBar& bar = dialog_->pgbWorks();
    bar.setValue(Percent);
    // Disabled updates mean a frame is already running, so further values start no second timer.
    // The bar is the timer's context object, so the callback is dropped if the window is destroyed
    // first.
    if (bar.updatesEnabled()) {
        bar.setUpdatesEnabled(false);
        QTimer::singleShot(kBarFrame, &bar, [&bar] { bar.setUpdatesEnabled(true); });
    }
}

void frmWorks::clsLogger_ChangeGetLoggerArrayCount(int16_t Count) {
    dialog_->lblText().setText(SearchCountCaption(Count));
}
