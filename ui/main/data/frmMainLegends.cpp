// The legend rows of a record in the graph legend and the table legend.
#include "ui/main/frmMain.h"

#include "LegendTexts.h"
#include "ListMembers.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/main/HostedControl.h"

namespace ui {
namespace {

constexpr int32_t kFrom = 122;
constexpr int32_t kTo = 123;

} // namespace

void frmMain::CreateValue(int16_t Index) {
    LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(Index));
    const bool xVisible = r.ChannelSet == 1 || r.ChannelSet == 3;
    const bool yVisible = r.ChannelSet == 2 || r.ChannelSet == 3;
    const bool extraLine = r.LoggerVersion == LoggerType::V93 || r.LoggerVersion == LoggerType::V31;
    // The lists arrange their rows again as they did before: a batch of opened
    // files keeps them still until its end.
    const bool wasArranging[] = {lgwLogger->Get(WorksMember::AutoUpdate).toBool(),
                                 lglLogger->Get(ListMember::AutoUpdate).toBool(),
                                 lgtLogger->Get(ListMember::AutoUpdate).toBool()};
    for (View view : {View::LoggerList, View::GraphLegend, View::TableLegend})
        SetAutoUpdate(view, false);
    for (auto [list, row] : {std::pair{lglLogger.get(), &r.LegendRow}, std::pair{lgtLogger.get(), &r.TableRow}}) {
        if (*row > 0)
            list->Call(ListMember::DestroyValue, {*row});
    }
    for (auto [list, row] : {std::pair{lglLogger.get(), &r.LegendRow}, std::pair{lgtLogger.get(), &r.TableRow}})
        *row = static_cast<int16_t>(list->Call(ListMember::CreateValue, {xVisible, yVisible, extraLine}).toInt());
    UpdateValue(Index);
    // A batch of opened files holds the list still: its rows are filled once
    // as the batch lets it arrange again, not for every file over all records.
    if (wasArranging[0]) {
        Fill_lgwLogger();
    } else {
        StopDiscovery();
        worksListBehind_ = true;
    }
    // Each box that changes draws its curve before the let returns.
    const int16_t legendRow = modGlobal.Loggers.at(static_cast<size_t>(Index)).LegendRow;
    for (int32_t box : {ListMember::LoggerCheck, ListMember::LoggerXCheck, ListMember::LoggerYCheck})
        lglLogger->Let(box, {legendRow, true});
    SetAutoUpdate(View::TableLegend, wasArranging[2]);
    SetAutoUpdate(View::GraphLegend, wasArranging[1]);
    SetAutoUpdate(View::LoggerList, wasArranging[0]);
}

void frmMain::UpdateValue(int16_t Index) {
    const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(Index));
    const auto write = [&](int32_t member, const QVariant& value) {
        lglLogger->Let(member, {r.LegendRow, value});
        lgtLogger->Let(member, {r.TableRow, value});
    };
    write(ListMember::LoggerColor, static_cast<uint32_t>(r.CurveColor));
    write(ListMember::LoggerXColor, static_cast<uint32_t>(r.CurveColorX));
    write(ListMember::LoggerYColor, static_cast<uint32_t>(r.CurveColorY));
    write(ListMember::LoggerName, LegendName(r));

    const LegendType type = LegendTypeOf(r);
    write(ListMember::LoggerCaptionX, type.captionX);
    write(ListMember::LoggerCaptionY, type.captionY);
    if (type.extraLine) {
        // The table legend's line is the graph legend's.
        lglLogger->Let(ListMember::LoggerCaptionExtraLine, {r.LegendRow, *type.extraLine});
        lgtLogger->Let(ListMember::LoggerCaptionExtraLine,
                       {r.TableRow, lglLogger->Get(ListMember::LoggerCaptionExtraLine, {r.LegendRow})});
    }
    write(ListMember::LoggerType, type.typeText);
    write(ListMember::LoggerFrom, LangText(kFrom));
    write(ListMember::LoggerTo, LangText(kTo));
    if (const std::optional<QString> period = LegendPeriod(r))
        write(ListMember::LoggerPeriode, *period);

    // A data set without samples has no first and last time and no extremes.
    if (r.SampleCount <= 0)
        return;
    write(ListMember::LoggerTimeFrom, r.Series.Times.at(0).Value());
    write(ListMember::LoggerTimeTo, r.Series.Times.at(static_cast<size_t>(r.SampleCount) - 1).Value());
    const LegendMinMax extremes = LegendMinMaxOf(r);
    for (auto [member, text] : {std::pair{ListMember::LoggerMinMax, &extremes.main},
                                std::pair{ListMember::LoggerXMinMax, &extremes.x},
                                std::pair{ListMember::LoggerYMinMax, &extremes.y}})
        if (*text)
            write(member, **text);
}

} // namespace ui
