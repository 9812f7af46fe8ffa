// The rows of the list of found loggers, rebuilt from the logger table.
#include "frmMain.h"

#include "HostedControl.h"
#include "ListMembers.h"
#include "LoggerRowRules.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"

namespace ui {
namespace {

constexpr int32_t kReadCaption = 161;
constexpr int32_t kStartCaption = 162;
constexpr int32_t kOnLineCaption = 134;
constexpr int32_t kDeleteCaption = 402;
const QSize kStatusPictureSize(32, 32);

} // namespace

// No pending events are processed between records: a removal handled in the
// middle would shrink the table under the loop.
void frmMain::Fill_lgwLogger() {
    // A negative last index means an empty table: discovery keeps running and the loop below does
    // not execute.
    const int16_t last = GetLastLoggerIndex();
    if (last >= 0)
        StopDiscovery();
    for (int16_t i = 0; i <= last; ++i) {
        LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
        // Records from other sources get no row here and keep whatever row number they have.
        if (r.Source == RecordSource::SourceFile || r.Source == RecordSource::SourceSearch)
            FillWorksRow(r);
    }
}

void frmMain::FillWorksRow(LoggerRecord& r) {
    // Zero or less means the record has no row yet. The new number is stored in the record itself,
    // so later fills update that row instead of adding a second one.
    if (r.WorksRow <= 0)
        r.WorksRow = static_cast<int16_t>(lgwLogger->Call(WorksMember::CreateValue).toInt());
    const int16_t row = r.WorksRow;
    const auto let = [&](int32_t member, const QVariant& value) { lgwLogger->Let(member, {row, value}); };
    let(WorksMember::LoggerID, r.LoggerID);
    let(WorksMember::LoggerName, r.LoggerName);

    const TypeRow type = TypeRowOf(r.LoggerVersion);
    const StateRow state = StateRowOf(r);
    // A type without a start caption wins over one with the delete caption.
    const QString startCaption =
        type.noStartCaption ? QString() : LangText(type.deleteCaption ? kDeleteCaption : kStartCaption);
    let(WorksMember::ReadCaption, LangText(kReadCaption));
    let(WorksMember::StartCaption, startCaption);
    let(WorksMember::OnLineCaption, LangText(kOnLineCaption));
    // A button is enabled only when neither the logger's type nor its state switches it off.
    let(WorksMember::ReadEnabled, !(type.off.read || state.off.read));
    let(WorksMember::StartEnabled, !(type.off.start || state.off.start));
    let(WorksMember::OnLineEnabled, !(type.off.online || state.off.online));
    let(WorksMember::LoggerType, type.label + SizeSuffix(r));
    // Clears the flag in the record itself, and must come before the visibility below is set from
    // it.
    if (type.noMemoryBar)
        r.MemoryLevelValid = false;

    // States count from 1 and pictures from 0, so state 1 takes imlStatus[0]. An unknown state
    // skips this block, and the row's status is not rewritten.
    if (state.known) {
        const QIcon& picture = imlStatus[static_cast<size_t>(r.State) - 1];
        lgwLogger->Set(WorksMember::LoggerStatus,
                       {row, r.LoggerID + u' ' + state.text, picture.pixmap(kStatusPictureSize)});
    }
    let(WorksMember::LoggerMemoryLevelVisible, r.MemoryLevelValid);
    lgwLogger->Let(WorksMember::LoggerMemoryLevel,
                   {row, static_cast<uint32_t>(r.MemoryLevelColor), MemoryToolTip(r), r.MemoryLevel});
    let(WorksMember::ValueForeColor, static_cast<uint32_t>(r.StatusColor));
}

} // namespace ui
