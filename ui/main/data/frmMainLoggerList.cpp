// The rows of the list of found loggers, rebuilt from the logger table.
#include "ui/main/frmMain.h"

#include "ListMembers.h"
#include "LoggerRowRules.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "ui/main/HostedControl.h"

namespace ui {
namespace {

const QSize kStatusPictureSize(32, 32);

} // namespace

// No pending events are processed between records: a removal handled in the
// middle would shrink the table under the loop.
void frmMain::Fill_lgwLogger() {
    const int16_t last = GetLastLoggerIndex();
    if (last >= 0)
        StopDiscovery();
    for (int16_t i = 0; i <= last; ++i) {
        LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
        if (r.Source == RecordSource::SourceFile || r.Source == RecordSource::SourceSearch)
            FillWorksRow(r);
    }
}

void frmMain::DestroyWorksRow(LoggerRecord& r) {
    if (r.WorksRow <= 0)
        return;
    lgwLogger->Call(WorksMember::DestroyValue, {r.WorksRow});
    worksRows_.erase(r.WorksRow);
}

// A row that would show what it shows already is not written again, so that
// a rebuild after each of many opened files stays cheap.
void frmMain::FillWorksRow(LoggerRecord& r) {
    if (r.WorksRow <= 0) {
        r.WorksRow = static_cast<int16_t>(lgwLogger->Call(WorksMember::CreateValue).toInt());
        worksRows_.erase(r.WorksRow);
    }
    const int16_t row = r.WorksRow;
    const WorksRowContent content = WorksRowOf(r);
    const auto shown = worksRows_.find(row);
    if (shown != worksRows_.end() && shown->second == content)
        return;
    const auto let = [&](int32_t member, const QVariant& value) { lgwLogger->Let(member, {row, value}); };
    let(WorksMember::LoggerID, content.loggerID);
    let(WorksMember::LoggerName, content.loggerName);
    let(WorksMember::ReadCaption, content.readCaption);
    let(WorksMember::StartCaption, content.startCaption);
    let(WorksMember::OnLineCaption, content.onLineCaption);
    let(WorksMember::ReadEnabled, content.readEnabled);
    let(WorksMember::StartEnabled, content.startEnabled);
    let(WorksMember::OnLineEnabled, content.onLineEnabled);
    let(WorksMember::LoggerType, content.type);
    if (!content.statusTip.isEmpty()) {
        const QIcon& picture = imlStatus[static_cast<size_t>(content.status) - 1];
        lgwLogger->Set(WorksMember::LoggerStatus, {row, content.statusTip, picture.pixmap(kStatusPictureSize)});
    }
    let(WorksMember::LoggerMemoryLevelVisible, content.memoryVisible);
    lgwLogger->Let(WorksMember::LoggerMemoryLevel, {row, content.memoryColor, content.memoryTip, content.memoryLevel});
    let(WorksMember::ValueForeColor, content.foreColor);
    worksRows_[row] = content;
}

} // namespace ui
