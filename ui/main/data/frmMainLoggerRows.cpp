// The commands of one row of the list of found loggers and the shared popup menu.
#include "ui/main/frmMain.h"

#include "ListMembers.h"
#include "LoggerRowRules.h"
#include "PopupMenu.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "platform/MessageBox.h"
#include "ui/main/HostedControl.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>

namespace ui {
namespace {

// The numbers 233, 403 and 291 are text numbers: LangText turns them into the wording of the
// question asked.
constexpr int32_t kStartDeletesData = 233;
constexpr int32_t kConfirmDelete = 403;
constexpr int32_t kRemoveOne = 291;
constexpr int32_t kDefaultButton2 = 256;
constexpr int16_t kRightButton = 2;

// Rows count from 1: no row (-1 after a removal) finds no record, also not
// one whose own row is -1.
int16_t RecordOfRow(int16_t row, FindMode mode) {
    return row > 0 ? FindLogger(QString(), row, static_cast<int32_t>(mode)) : int16_t{-1};
}

// Does not test the index, so callers first check that RecordOfRow gave 0 or more. The commands
// call it again after a works run instead of keeping a reference across the run.
LoggerRecord& Record(int16_t index) {
    return modGlobal.Loggers[static_cast<size_t>(index)];
}

// True only for the button given as yes; every other result of the box counts as a refusal.
bool Confirmed(int32_t text, int32_t style, int32_t yes) {
    return platform::ShowMessageBox(LangText(text), style, modGlobal.AppTitle) == yes;
}

} // namespace

// Reads the logger of one row. RunReadJobs returns an empty list when the read failed, and then
// only the lists at the end are filled again.
void frmMain::lgwLogger_LoggerReadClick(int16_t Index) {
    modGlobal.CancelFlag = false;
    const int16_t i = RecordOfRow(Index, FindMode::ByWorksRow);
    if (i < 0)
        return;
    QString files;
    const float version = Record(i).LoggerVersion;
    // Only V90 needs the km check first; with no such dialog set, a V90 logger is not read.
    const bool goOn = version != LoggerType::V90 || (dialogs_.KmCheck && dialogs_.KmCheck(i));
    if (goOn) {
        Record(i).Job = LoggerJob::JobReadOut;
        const bool read = !RunReadJobs({i}).empty();
        LoggerRecord& r = Record(i);
        if (read && !ShowsNothing(r.State)) {
            if (version == LoggerType::V240) {
                // A V240 read ends in a file, not in legend rows: the name is moved out of the
                // record, and the file opens below, after the last use of r.
                files = std::exchange(r.DataFile, QString());
            } else if (version == LoggerType::V90) {
                r.LoggerName.clear();
                r.Job = LoggerJob::JobStart;
                // The restart reads the logger's name back into the record.
                RunWorks(LoggerActionCode::RunJobs);
                // Looked up afresh because the works run lies between. The state is set before
                // CreateValue and the list fill read the record.
                Record(i).State = LoggerState::StateRead;
                CreateValue(i);
            } else {
                CreateValue(i);
            }
        }
    }
    if (!files.isEmpty())
        FileOpen(files);
    Fill_lgwLogger();
    Fill_cboLoggerIDtoClear();
}

// V90 and V240 start at once through the works dialog; the other types go to the start dialog. A
// V240 with unread data is asked about twice, a V90 already read out not at all.
void frmMain::lgwLogger_LoggerStartClick(int16_t Index) {
    const int16_t i = RecordOfRow(Index, FindMode::ByWorksRow);
    if (i < 0)
        return;
    if (!NothingLeftToRead(Record(i).State) && !Confirmed(kStartDeletesData, platform::MsgBoxStyle::Exclamation | platform::MsgBoxStyle::OkCancel,
                               platform::MsgBoxResult::Ok))
        return;
    const float version = Record(i).LoggerVersion;
    if (version != LoggerType::V90 && version != LoggerType::V240) {
        if (dialogs_.Start)
            dialogs_.Start(*this, i, version);
        return;
    }
    if (version == LoggerType::V240 &&
        !Confirmed(kConfirmDelete, platform::MsgBoxStyle::Exclamation | platform::MsgBoxStyle::YesNo | kDefaultButton2,
                   platform::MsgBoxResult::Yes))
        return;
    Record(i).Job = LoggerJob::JobStart;
    RunWorks(LoggerActionCode::RunJobs);
    Fill_lgwLogger();
}

void frmMain::lgwLogger_LoggerOnLineClick(int16_t Index) {
    const int16_t i = RecordOfRow(Index, FindMode::ByWorksRow);
    if (i >= 0 && dialogs_.Online)
        dialogs_.Online(i);
}

void frmMain::lgwLogger_LoggerValueMouseUp(int16_t Index, int16_t Button) {
    // Kept for the menu commands, which run later and get no row of their own.
    ClickedRow_ = Index;
    if (Button != kRightButton)
        return;
    const int16_t i = RecordOfRow(Index, FindMode::ByWorksRow);
    const bool batchText = i >= 0 && Record(i).LoggerVersion == LoggerType::V45;
    mnuCharge->setVisible(batchText);
    mnuDummy_1->setVisible(batchText);
    ShowPopupMenu(*mnuPopUp, QCursor::pos());
}

void frmMain::lgwLogger_DragNewFile(const QStringList& FileName) {
    // The names must be set before RunWorks, which shows the dialog at once.
    frmWorks_->SetFileName(std::vector<QString>(FileName.begin(), FileName.end()));
    RunWorks(LoggerActionCode::OpenFiles);
}

void frmMain::mnuCharge_Click() {
    const int16_t i = RecordOfRow(ClickedRow_, FindMode::ByWorksRow);
    if (i > -1 && dialogs_.BatchText)
        dialogs_.BatchText(i);
}

// ClickedRow_ is a row number of the list that was clicked, so the visible frame decides which of
// the record's three row numbers is searched.
void frmMain::mnuDelete_Click() {
    if (!Confirmed(kRemoveOne, platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Information,
                   platform::MsgBoxResult::Yes))
        return;
    int16_t i = -1;
    if (fraGrafik->isVisibleTo(this))
        i = RecordOfRow(ClickedRow_, FindMode::ByLegendRow);
    else if (fraLogger->isVisibleTo(this))
        i = RecordOfRow(ClickedRow_, FindMode::ByWorksRow);
    else if (fraTabelle->isVisibleTo(this))
        i = RecordOfRow(ClickedRow_, FindMode::ByTableRow);
    if (i >= 0) {
        LoggerRecord& r = Record(i);
        // The record goes last: both calls before need its row numbers, and the unticked boxes
        // look it up by row.
        ReleaseLegends(r);
        DestroyWorksRow(r);
        RemoveLogger(i);
    }
    // With -1 RecordOfRow finds nothing, so a repeated command cannot hit another record.
    ClickedRow_ = -1;
}

} // namespace ui
