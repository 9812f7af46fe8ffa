// The table view's columns: a ticked box of the table legend appends its
// channel's block to the grid, a cleared one takes the block out.
#include "ui/main/frmMain.h"

#include "ListMembers.h"
#include "TableBlocks.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "platform/widgets/FlexGrid.h"
#include "ui/main/HostedControl.h"

namespace ui {
namespace {

constexpr int32_t kBlockWidth = 3;
constexpr int32_t kKmBlockWidth = 6;

} // namespace

void frmMain::lgtLogger_CheckClick(Channel channel, int16_t Index) {
    const int16_t i = Index > 0 ? FindLogger(QString(), Index, static_cast<int32_t>(FindMode::ByTableRow)) : -1;
    if (i < 0)
        return;
    const int32_t box = channel == Channel::Main ? ListMember::LoggerCheck
                        : channel == Channel::X  ? ListMember::LoggerXCheck
                                                 : ListMember::LoggerYCheck;
    if (lgtLogger->Get(box, {Index}).toBool()) {
        frmWorks_->SetAxle(static_cast<int32_t>(channel));
        frmWorks_->SetLoggerAction(LoggerActionCode::FillTable);
        frmWorks_->SetLoggerOption(QString::number(i));
        frmWorks_->ShowModal();
        return;
    }
    const bool km = modGlobal.Loggers[static_cast<size_t>(i)].LoggerVersion == LoggerType::V90;
    const int32_t width = km && channel != Channel::Y ? kKmBlockWidth : kBlockWidth;
    // No events are processed during the scan: a removal in the middle would
    // shift the columns under it.
    if (const std::optional<int32_t> first = FindBlock(*mshLogger, i, channel, width))
        RemoveColumns(*mshLogger, *first, width);
    if (mshLogger->Cols() == 0)
        mshLogger->SetRows(0);
}

} // namespace ui
