// The logger toolbar: search, read all, start all and remove all, the works
// dialog that runs them (the rows' commands run it too), the read jobs'
// results, and the legend release of a record read anew or removed.
#include "ui/main/frmMain.h"

#include "ListMembers.h"
#include "LoggerRowRules.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "platform/MessageBox.h"
#include "ui/main/HostedControl.h"

#include <QApplication>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

namespace Button {
// The numbers the toolbar's click hands over; the switch below ignores others.
constexpr int16_t Search = 1;
constexpr int16_t ReadAll = 2;
constexpr int16_t StartAll = 3;
constexpr int16_t RemoveAll = 4;
} // namespace Button

constexpr int32_t kNoIrDAAdapter = 920;
constexpr int32_t kNoLoggerFound = 328;
constexpr int32_t kTransferError = 324;
constexpr int32_t kNotCalibrated = 255;
constexpr int32_t kTypeMismatch = 238;
constexpr int32_t kNotReadOut = 239;
constexpr int32_t kRemoveAll = 294;
constexpr uint8_t kMaxSearchCount = 10;
// Takes the place of a record index in the start dialog's call; a row's own start passes an index
// of 0 or more.
constexpr int16_t kAllOfOneType = -2;
const QString kSearchOption = u"LgCo"_s;

// The result is a variant: a bool counts as it is, a number counts when it is not 0, and anything
// else means nothing found.
bool Found(const ReplyResult& result) {
    if (const bool* found = std::get_if<bool>(&result))
        return *found;
    if (const int16_t* value = std::get_if<int16_t>(&result))
        return *value != 0;
    return false;
}

// The two types whose row command starts them without the start dialog; alone they never make
// "start all" possible.
bool IsKmOrReadingDevice(float version) {
    return version == LoggerType::V90 || version == LoggerType::V240;
}

// One logger of these types is enough to refuse a common start, even when all the loggers are of
// the same type.
bool StartsOneAtATime(float version) {
    return version == LoggerType::V81 || version == LoggerType::V82 || version == LoggerType::V83;
}

// The hourglass for the length of a removal.
class WaitCursor {
public:
    // Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it
    // on every way out of the block, and copying is barred because a copy would restore twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A failed read leaves what the user saw: the record's data, file and legend
// rows stay those of its last good read; only its row's state is new.
void KeepEarlierRead(LoggerRecord& now, LoggerRecord earlier) {
    // The three fields of the failed run must be copied over first, since the move at the end
    // overwrites the whole record.
    earlier.StatusColor = now.StatusColor;
    earlier.State = now.State;
    earlier.Job = now.Job;
    now = std::move(earlier);
}

int32_t Exclamation(int32_t text, int32_t buttons = platform::MsgBoxStyle::OkOnly) {
    return platform::ShowMessageBox(LangText(text), platform::MsgBoxStyle::Exclamation | buttons, modGlobal.AppTitle);
}

} // namespace

void frmMain::tlbLoggerButtons_ButtonClick(int16_t Button) {
    switch (Button) {
    case Button::Search:
        SearchLoggers();
        break;
    case Button::ReadAll:
        ReadAllLoggers();
        break;
    case Button::StartAll:
        StartAllLoggers();
        break;
    case Button::RemoveAll:
        RemoveAllLoggers();
        break;
    default:
        break;
    }
}

// Callers set file names and options beforehand and read the outcome straight after: RunReadJobs
// looks at StatusColor, SearchLoggers at the reply.
void frmMain::RunWorks(int32_t action) {
    frmWorks_->SetLoggerAction(action);
    frmWorks_->ShowModal();
}

// Call it while the record is still in the table, because the untick events find the record by its
// row. A row of 0 or less is skipped, so a second call does nothing.
void frmMain::ReleaseLegends(LoggerRecord& r) {
    for (auto [list, row] : {std::pair{lglLogger.get(), &r.LegendRow}, std::pair{lgtLogger.get(), &r.TableRow}}) {
        if (*row <= 0)
            continue;
        // Each untick raises the legend's event, which takes the channel out.
        for (int32_t box : {ListMember::LoggerCheck, ListMember::LoggerXCheck, ListMember::LoggerYCheck})
            list->Let(box, {*row, false});
        // Only after the unticks, whose events still need the row. The -1 that follows keeps
        // CreateValue from destroying the row again.
        list->Call(ListMember::DestroyValue, {*row});
        *row = -1;
    }
}

// Runs the jobs the caller has set on the marked records and returns the indexes that were read.
// With {2, 5} marked and 5 turning red, the result is {2} and record 5 gets its copy back.
std::vector<int16_t> frmMain::RunReadJobs(const std::vector<int16_t>& Marked) {
    // Copies taken before the run, in the order of Marked, so that earlier[k] belongs to
    // Marked[k].
    std::vector<LoggerRecord> earlier;
    for (int16_t i : Marked)
        earlier.push_back(modGlobal.Loggers[static_cast<size_t>(i)]);
    RunWorks(LoggerActionCode::RunJobs);
    std::vector<int16_t> read;
    for (size_t k = 0; k < Marked.size(); ++k) {
        LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(Marked[k])];
        if (r.StatusColor == LoggerColor::Red) {
            KeepEarlierRead(r, std::move(earlier[k]));
            continue;
        }
        // The old rows go with their curves and table columns; the caller makes new ones with
        // CreateValue.
        ReleaseLegends(r);
        read.push_back(Marked[k]);
    }
    return read;
}

void frmMain::SearchLoggers() {
    // The background discovery keeps an infrared port of its own open; it ends before the search
    // begins.
    StopDiscovery();
    // Only the infrared search sets it; a serial search must not show an old one.
    modGlobal.NoIrDAAdapter = false;
    // A count of 0 or above 10 falls back to 1.
    if (modGlobal.SearchCount == 0 || modGlobal.SearchCount > kMaxSearchCount)
        modGlobal.SearchCount = 1;
    // A count of 3 gives the option "LgCo3".
    frmWorks_->SetLoggerOption(kSearchOption + QString::number(modGlobal.SearchCount));
    RunWorks(LoggerActionCode::Search);
    const WorksReply reply = frmWorks_->LoggerReply();
    // Points into reply, which must therefore stay alive as long as answer is used. It is null
    // when the reply holds another kind of answer, and that counts as nothing found.
    const LoggerReply* answer = std::get_if<LoggerReply>(&reply);
    // A serial port that could not be opened was named already: no logger could answer.
    const bool portFailed = modGlobal.ComSettings.Type != static_cast<int32_t>(ComType::ComTypeIrDASocket) &&
                            !modGlobal.ComSettings.PortOpen;
    // At most one message appears: the missing adapter comes first, then nothing found, and a
    // transfer error only if a logger did answer.
    if (modGlobal.NoIrDAAdapter)
        Exclamation(kNoIrDAAdapter);
    else if (!answer || !Found(answer->Result)) {
        if (!portFailed)
            Exclamation(kNoLoggerFound);
    } else if (answer->Failed) {
        Exclamation(kTransferError);
    }
    // Held still while it is filled, the list arranges its rows once. The fill also runs after a
    // failed search.
    SetAutoUpdate(View::LoggerList, false);
    Fill_lgwLogger();
    SetAutoUpdate(View::LoggerList, true);
}

// Km loggers stay out: they are read from their row, with the km check and the
// restart that a batch cannot offer.
void frmMain::ReadAllLoggers() {
    const int16_t last = GetLastLoggerIndex();
    std::vector<int16_t> marked;
    for (int16_t i = 0; i <= last; ++i) {
        LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
        // The row number is tested before Get, so the list is not asked about a row that does not
        // exist.
        if (r.Source != RecordSource::SourceSearch || r.State == LoggerState::StateSwitchedOff ||
            r.State == LoggerState::StateFile || r.LoggerVersion == LoggerType::V90 || r.WorksRow <= 0 ||
            !lgwLogger->Get(WorksMember::ReadEnabled, {r.WorksRow}).toBool())
            continue;
        r.Job = LoggerJob::JobReadOut;
        marked.push_back(i);
    }
    if (marked.empty())
        return;
    // Only what this run read holds new samples.
    for (int16_t i : RunReadJobs(marked)) {
        const LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
        if (r.Source == RecordSource::SourceSearch && !ShowsNothing(r.State))
            CreateValue(i);
    }
    Fill_lgwLogger();
    Fill_cboLoggerIDtoClear();
}

// Starts nothing itself: the loop gathers what speaks against a common start, the questions
// follow, and the start dialog gets the rest.
void frmMain::StartAllLoggers() {
    const int16_t last = GetLastLoggerIndex();
    bool canStart = false;
    bool typeMismatch = false;
    bool notReadOut = false;
    // The type of the first logger taken; the others are compared with it. It is set before
    // canStart can become true, so the dereference at the end always finds a value.
    std::optional<float> referenceType;
    std::vector<int16_t> taking;
    for (int16_t i = 0; i <= last; ++i) {
        const LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
        if (r.Source != RecordSource::SourceSearch || r.State == LoggerState::StateFile)
            continue;
        taking.push_back(i);
        if (!referenceType)
            referenceType = r.LoggerVersion;
        // If the list holds only V90 and V240, this stays false and the command ends without a
        // mismatch message or a dialog.
        if (!IsKmOrReadingDevice(r.LoggerVersion))
            canStart = true;
        // V45 followed by V31 sets it at the second logger; a single V81 sets it at once.
        if (StartsOneAtATime(r.LoggerVersion) || r.LoggerVersion != *referenceType)
            typeMismatch = true;
        if (!NothingLeftToRead(r.State))
            notReadOut = true;
        // One logger in this state ends the command for all of them.
        if (r.State == LoggerState::StateNotCalibrated) {
            platform::ShowMessageBox(LangText(kNotCalibrated), platform::MsgBoxStyle::Information, modGlobal.AppTitle);
            return;
        }
    }
    const auto clearJobs = [&taking] {
        for (int16_t i : taking)
            modGlobal.Loggers[static_cast<size_t>(i)].Job = LoggerJob::JobNone;
    };
    if (typeMismatch && canStart) {
        clearJobs();
        Exclamation(kTypeMismatch);
        canStart = false;
    } else if (notReadOut && canStart &&
               Exclamation(kNotReadOut, platform::MsgBoxStyle::OkCancel) == platform::MsgBoxResult::Cancel) {
        clearJobs();
        canStart = false;
    }
    if (canStart && dialogs_.Start)
        dialogs_.Start(*this, kAllOfOneType, *referenceType);
}

void frmMain::RemoveAllLoggers() {
    const int16_t last = GetLastLoggerIndex();
    // With an empty table no question is asked. Otherwise only No stops the removal.
    if (last >= 0 && platform::ShowMessageBox(LangText(kRemoveAll),
                                              platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Information,
                                              modGlobal.AppTitle) == platform::MsgBoxResult::No)
        return;
    constexpr View kSuspended[] = {View::Graph, View::LoggerList, View::GraphLegend, View::TableLegend};
    // Each untick in ReleaseLegends changes the graph or the table, so the views wait until all
    // the records are done.
    for (View view : kSuspended)
        SetAutoUpdate(view, false);
    {
        // The inner block ends before the views update again, so the normal cursor is back by
        // then.
        const WaitCursor hourglass;
        for (int16_t i = 0; i <= last && static_cast<size_t>(i) < modGlobal.Loggers.size(); ++i) {
            LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
            ReleaseLegends(r);
            DestroyWorksRow(r);
            RemoveLogger(i);
        }
    }
    for (View view : {View::LoggerList, View::GraphLegend, View::TableLegend, View::Graph})
        SetAutoUpdate(view, true);
}

} // namespace ui
