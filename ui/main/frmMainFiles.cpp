// Opening measurement files, and the receiver of a second start's hand-over.
#include "frmMain.h"

#include "HandlerGuard.h"

#include "core/CommandLine.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kHandOverMarker = 3;
// Compared as exact text with the work runner's reply; a reply of another type never matches.
const QString kLoaded = u"True"_s;

// Disables the main toolbar for exactly the length of one file opening.
class ToolbarDisabled {
public:
    // The count tells RunHandOvers that an opening is in progress. Both references must outlive
    // this object.
    ToolbarDisabled(QWidget& toolbar, int& running) : toolbar_(toolbar), running_(running) {
        toolbar_.setEnabled(false);
        ++running_;
    }
    // Also runs on an early return or an exception, so neither the toolbar nor the count stays
    // behind.
    ~ToolbarDisabled() {
        --running_;
        toolbar_.setEnabled(true);
    }
    ToolbarDisabled(const ToolbarDisabled&) = delete;
    ToolbarDisabled& operator=(const ToolbarDisabled&) = delete;

private:
    QWidget& toolbar_;
    int& running_;
};

} // namespace

// The inner block ends the guard before hand-overs are scheduled again. A cancelled or missing
// file choice returns without starting the runner.
void frmMain::FileOpen(const QString& Names) {
    {
        const ToolbarDisabled disabled(*tlbButtons, fileOpens_);
        std::vector<QString> files;
        if (!Names.isEmpty()) {
            for (const QString& name : Names.split(u'\t'))
                files.push_back(name);
        } else {
            std::optional<std::vector<QString>> chosen;
            if (neighbours_.ChooseFiles)
                chosen = neighbours_.ChooseFiles();
            if (!chosen || chosen->empty())
                return;
            files = std::move(*chosen);
        }
        // Files and action must be set before ShowModal; the reply is read after it returns.
        frmWorks_->SetFileName(std::move(files));
        frmWorks_->SetLoggerAction(LoggerActionCode::OpenFiles);
        frmWorks_->ShowModal();
        // After a successful load, only the start and setup views give way to the logger list.
        const WorksReply reply = frmWorks_->LoggerReply();
        const QString* text = std::get_if<QString>(&reply);
        if (text && *text == kLoaded && CurrentView_ != MainView::Graph && CurrentView_ != MainView::LoggerList &&
            CurrentView_ != MainView::Table)
            FrameEnabled(MainView::LoggerList);
    }
    ScheduleHandOvers();
}

void frmMain::cmdReadData_Click() {
    OpenHandedOverFile(cmdReadData->text(), [this](const QString& name) { FileOpen(name); });
    cmdReadData->setText(resources::StringTableEntry(kHandOverMarker));
}

void frmMain::cmdReadData_HandOver(const QString& commandLine) {
    handOvers_.push_back(commandLine);
    ScheduleHandOvers();
}

void frmMain::ScheduleHandOvers() {
    // The zero timer defers the work to the event loop, so the caller returns first.
    if (!handOvers_.empty())
        QTimer::singleShot(0, this, [this] { Guarded([this] { RunHandOvers(); }); });
}

// The sender is answered as soon as the text is queued; its file opens once
// nothing modal runs, so a second work runner never starts inside the first.
void frmMain::RunHandOvers() {
    // A modal dialog's event loop can fire the timer while a file is opening. The nested call
    // returns here, and the outer loop picks up the new entry afterwards.
    if (runningHandOvers_)
        return;
    runningHandOvers_ = true;
    while (!handOvers_.empty() && fileOpens_ == 0 && !QApplication::activeModalWidget()) {
        const QString commandLine = handOvers_.front();
        // Removed before opening, so an entry that throws is not tried again.
        handOvers_.pop_front();
        cmdReadData->setText(commandLine);
        try {
            cmdReadData_Click();
        } catch (...) {
            // Left set, the flag would block every later hand-over.
            runningHandOvers_ = false;
            throw;
        }
    }
    runningHandOvers_ = false;
}

} // namespace ui
