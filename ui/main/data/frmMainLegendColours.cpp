// The graph legend's colour swatches, its threshold lines, and the popup of both legends.
#include "ui/main/frmMain.h"

#include "ChannelFields.h"
#include "ListMembers.h"
#include "PopupMenu.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "platform/ColorDialog.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/HostedControl.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace ui {
namespace {

constexpr int16_t kRightButton = 2;
constexpr int32_t kLineVisible = 1;

int32_t SwatchOf(Channel channel) {
    switch (channel) {
    case Channel::Main:
        return ListMember::LoggerColor;
    case Channel::X:
        return ListMember::LoggerXColor;
    case Channel::Y:
        break;
    }
    return ListMember::LoggerYColor;
}

// A threshold line of the legend's row: 1 Max, 2 the set value, 3 Min. The
// Min line keeps its set id as a Double.
struct ThresholdLine {
    bool& on;
    int32_t& color;
    double value;
    double setId;
    std::function<void(double)> storeSetId;
};

ThresholdLine LineOf(int16_t line) {
    ThresholdSettings& t = modGlobal.Threshold;
    switch (line) {
    case 1:
        return {t.MaxOn, t.MaxColor, t.MaxValue, static_cast<double>(t.MaxSetID),
                [&t](double id) { t.MaxSetID = static_cast<int32_t>(id); }};
    case 2:
        return {t.MiddleOn, t.MiddleColor, t.MiddleValue, static_cast<double>(t.MiddleSetID),
                [&t](double id) { t.MiddleSetID = static_cast<int32_t>(id); }};
    default:
        return {t.MinOn, t.MinColor, t.MinValue, t.MinSetID, [&t](double id) { t.MinSetID = id; }};
    }
}

std::optional<uint32_t> ChooseColor(uint32_t current) {
    return platform::ShowColorDialog({current, true});
}

} // namespace

// A row without a record only takes the colour into its swatch.
void frmMain::lglLogger_ColorClick(Channel channel, int16_t Index) {
    const int32_t swatch = SwatchOf(channel);
    const std::optional<uint32_t> chosen = ChooseColor(lglLogger->Get(swatch, {Index}).toUInt());
    if (!chosen)
        return;
    lglLogger->Let(swatch, {Index, *chosen});
    const int16_t i =
        Index > 0 ? FindLogger(QString(), Index, static_cast<int32_t>(FindMode::ByLegendRow)) : -1;
    if (i < 0)
        return;
    LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
    int32_t& color = CurveColorOf(r, channel);
    color = static_cast<int32_t>(lglLogger->Get(swatch, {Index}).toUInt());
    vkgGrafik->Call(GraphMember::ChangeSetColor, {SetIDOf(r, channel), static_cast<uint32_t>(color)});
    RefreshGraph();
}

// A line is drawn only when its box is ticked and it is not drawn yet; in
// every other case a drawn line goes.
void frmMain::lglLogger_LoggerTresholdCheckClick(int16_t Line) {
    ThresholdLine line = LineOf(Line);
    line.on = lglLogger->Get(ListMember::TresholdCheck, {Line}).toBool();
    if (line.on && line.setId == -1) {
        line.storeSetId(vkgGrafik
                            ->Call(GraphMember::AddTreshold,
                                   {static_cast<uint32_t>(line.color), kLineVisible, true, line.value})
                            .toInt());
    } else if (line.setId != -1) {
        vkgGrafik->Call(GraphMember::removeSet, {static_cast<int32_t>(line.setId)});
        line.storeSetId(-1);
    }
}

void frmMain::lglLogger_LoggerTresholdColorClick(int16_t Line) {
    const bool wasUpdating = vkgGrafik->Get(GraphMember::autoUpdate).toBool();
    vkgGrafik->Let(GraphMember::autoUpdate, {false});
    const std::optional<uint32_t> chosen =
        ChooseColor(lglLogger->Get(ListMember::TresholdColor, {Line}).toUInt());
    if (chosen) {
        ThresholdLine line = LineOf(Line);
        lglLogger->Let(ListMember::TresholdColor, {Line, *chosen});
        line.color = static_cast<int32_t>(lglLogger->Get(ListMember::TresholdColor, {Line}).toUInt());
        vkgGrafik->Call(GraphMember::ChangeSetColor,
                        {static_cast<int32_t>(line.setId), static_cast<uint32_t>(line.color)});
        RefreshGraph();
    }
    vkgGrafik->Let(GraphMember::autoUpdate, {wasUpdating});
}

// Both legends: the batch text concerns only a row of the list of found loggers.
void frmMain::Legend_LoggerValueMouseUp(int16_t Index, int16_t Button) {
    ClickedRow_ = Index;
    if (Button != kRightButton)
        return;
    mnuCharge->setVisible(false);
    mnuDummy_1->setVisible(false);
    ShowPopupMenu(*mnuPopUp, QCursor::pos());
}

} // namespace ui
