// The graph curves of the graph legend's channels: a ticked box draws its
// channel, a cleared one takes it out; the curve ticked last fills the values table.
#include "ui/main/frmMain.h"

#include "ChannelFields.h"
#include "LegendTexts.h"
#include "ListMembers.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/SeriesValues.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/HostedControl.h"

#include <QList>

namespace ui {
namespace {

using namespace LoggerType;

constexpr int32_t kTableKey = 1;
// Last argument of addSet for the Main and X curves of V90; the other curves pass 0.
constexpr int32_t kAlwaysBigPoints = -1;

int32_t BoxOf(Channel channel) {
    switch (channel) {
    case Channel::Main:
        return ListMember::LoggerCheck;
    case Channel::X:
        return ListMember::LoggerXCheck;
    case Channel::Y:
        break;
    }
    return ListMember::LoggerYCheck;
}

bool TwoColumnTypes(float code) {
    for (float c : {V51, V52, V53, V61, V62, V83})
        if (c == code)
            return true;
    return false;
}

struct CurveValues {
    QList<double> dates;
    QList<double> values;
    int32_t round = 0;
};

// Dates as plain doubles for the graph. A count larger than the list makes at() throw instead of
// reading past its end.
QList<double> Dates(const std::vector<OleDate>& times, size_t count) {
    QList<double> dates;
    dates.reserve(static_cast<qsizetype>(count));
    for (size_t k = 0; k < count; ++k)
        dates.push_back(times.at(k).Value());
    return dates;
}

// One column of the samples through the record accessor: held is the channel
// set the series is stored for.
QList<double> Column(const LoggerRecord& r, int32_t held, int32_t column) {
    QList<double> values;
    const size_t count = static_cast<size_t>(r.SampleCount);
    values.reserve(static_cast<qsizetype>(count));
    for (size_t k = 0; k < count; ++k)
        values.push_back(SeriesValues::Value(r.Series, held, k, column));
    return values;
}

// The values a channel gives the graph; nothing for a channel the types do not draw.
std::optional<CurveValues> ValuesOf(const LoggerRecord& r, Channel channel) {
    const size_t count = static_cast<size_t>(std::max(r.SampleCount, 0));
    const float code = r.LoggerVersion;
    const bool both = r.ChannelSet == SeriesValues::BothChannels;
    CurveValues curve{{}, {}, r.Decimals};
    // These channels are the only column of their series, or the sample column of V45, and are
    // read at column 0. An X channel of a record that holds only Y (ChannelSet 2) fails this test
    // and the next one, and so gives nothing.
    const bool oneColumn = channel == Channel::Main || (channel == Channel::X && r.ChannelSet == 1) ||
                           (channel == Channel::Y && r.ChannelSet == 2) ||
                           (both && code == V45 && channel == Channel::X);
    if (oneColumn) {
        curve.dates = Dates(r.Series.Times, count);
        curve.values = Column(r, 0, 0);
        return curve;
    }
    if (!both)
        return std::nullopt;
    // Only the Y channel gets here for V45, as X was answered above. Its curve has one point for
    // each event, at the event's own time, so its length is independent of SampleCount.
    if (code == V45) {
        // A negative count is taken as 0, since the cast to size_t would make it huge.
        const size_t events = static_cast<size_t>(std::max(r.Series.EventCount, 0));
        curve.dates = Dates(r.Series.EventTimes, events);
        for (size_t k = 0; k < events; ++k)
            curve.values.push_back(r.Series.EventValues.at(k));
        return curve;
    }
    if (!TwoColumnTypes(code))
        return std::nullopt;
    const bool x = channel == Channel::X;
    curve.dates = Dates(r.Series.Times, count);
    curve.values = Column(r, SeriesValues::BothChannels, x ? 0 : 1);
    // V51 rounds by channel, 0 decimals for X and 1 for Y, whatever the record's Decimals say; the
    // other types keep the Decimals set at the top.
    if (code == V51)
        curve.round = x ? 0 : 1;
    return curve;
}

// The decimals the humidity loggers' channels are shown with from now on.
void StoreChannelDecimals(LoggerRecord& r, Channel channel) {
    if (channel == Channel::X && r.LoggerVersion == V51)
        r.Decimals = 0;
    else if (channel == Channel::X && (r.LoggerVersion == V52 || r.LoggerVersion == V53))
        r.Decimals = 1;
    else if (channel == Channel::Y && r.LoggerVersion == V51)
        r.Decimals = 1;
}

} // namespace

void frmMain::lglLogger_CheckClick(Channel channel, int16_t Index) {
    // Automatic updating is off while sets and table change, and its earlier state is put back
    // both on the early return and at the end.
    const bool wasUpdating = vkgGrafik->Get(GraphMember::autoUpdate).toBool();
    vkgGrafik->Let(GraphMember::autoUpdate, {false});
    // Row numbers start at 1; a lower one skips the search and counts as not found.
    const int16_t i =
        Index > 0 ? FindLogger(QString(), Index, static_cast<int32_t>(FindMode::ByLegendRow)) : -1;
    if (i < 0) {
        vkgGrafik->Let(GraphMember::autoUpdate, {wasUpdating});
        return;
    }
    LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
    // A reference into the record: the assignments to setId below are what later tells other code
    // which set belongs to this channel.
    int32_t& setId = SetIDOf(r, channel);
    if (lglLogger->Get(BoxOf(channel), {Index}).toBool()) {
        const QString caption = CurveCaption(r, channel);
        // Must run before ValuesOf, which copies Decimals into the curve's rounding: for the X
        // channel of V52 both become 1.
        StoreChannelDecimals(r, channel);
        const bool km = r.LoggerVersion == V90 && channel != Channel::Y;
        const int32_t id =
            vkgGrafik
                ->Call(GraphMember::addSet, {caption, static_cast<uint32_t>(CurveColorOf(r, channel)),
                                             r.CurveBigPoints, km ? kAlwaysBigPoints : 0})
                .toInt();
        setId = id;
        // An id below 1 is stored, but no values, table or separators follow for it.
        if (id >= 1) {
            const std::optional<CurveValues> values = ValuesOf(r, channel);
            // A channel without points keeps its empty set in the graph, and that set still
            // becomes the table's curve.
            if (values && !values->dates.isEmpty())
                vkgGrafik->Call(GraphMember::setValues,
                                {id, QVariant::fromValue(values->dates), QVariant::fromValue(values->values),
                                 static_cast<int32_t>(values->dates.size()), r.ZoomPercent, values->round});
            // The old curve has to leave the table before TableSetID_ is overwritten, because the
            // removal uses that id.
            RemoveLoggerFromGraphTable();
            TableLglID_ = kTableKey;
            TableSetID_ = id;
            vkgGrafik->Call(GraphMember::AddLoggerToTable, {TableLglID_, TableSetID_});
            for (int32_t k = 0; k < r.Separators.Count; ++k)
                vkgGrafik->Call(GraphMember::AddSeparate,
                                {id, r.Separators.Indexes.at(static_cast<size_t>(k))});
        }
    } else {
        // The values table is emptied while the set still exists, then the set goes. An id of 0 or
        // less means nothing was drawn, so the graph is not called.
        if (setId > 0) {
            RemoveLoggerFromGraphTable();
            vkgGrafik->Call(GraphMember::removeSet, {setId});
        }
        setId = -1;
    }
    vkgGrafik->Call(GraphMember::ZoomHistoryClear);
    // Changes made while updating was off are shown here, but only if the graph was updating
    // before the click.
    if (wasUpdating)
        RefreshGraph();
    vkgGrafik->Let(GraphMember::autoUpdate, {wasUpdating});
}

void frmMain::RemoveLoggerFromGraphTable() {
    // -1 means that the table shows no curve, so calling this twice in a row reaches the graph
    // only once.
    if (TableSetID_ != -1)
        vkgGrafik->Call(GraphMember::RemoveLoggerFromTable, {TableSetID_});
    TableSetID_ = -1;
    TableLglID_ = -1;
}

} // namespace ui
