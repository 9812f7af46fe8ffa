// The graph curves of the graph legend's boxes, against a recording graph.
#include "DataViewFixture.h"

#include "core/LocaleService.h"
#include "core/SeriesValues.h"

namespace main_tests {
namespace {

using Curves = DataViewTest;
using ui::Channel;

// Builds the expected text from the ends of the SeriesY line, which Sampled sets to the first and
// last sample. Four samples from 08:00 at five minute steps give a period from 08:00 to 08:15.
QString TimePeriod(const LoggerRecord& r) {
    const auto moment = [](OleDate t) {
        return t.Date().toString(QStringLiteral("dd.MM.yyyy")) + u' ' + LocaleService::LongTimeText(t.Time());
    };
    return QStringLiteral("Time period: ") + moment(r.SeriesY.Times[0]) + QStringLiteral(" - ") +
           moment(r.SeriesY.Times[1]);
}

// Each caption is a head that depends on type, channel and name, followed by the time period and
// the sample interval. A logger with a name shows its id in brackets, one without shows the id
// alone.
TEST_F(Curves, CaptionsFollowTheTypeAndTheChannel) {
    struct Case {
        const char* what;
        float version;
        int32_t channelSet;
        Channel channel;
        const char* name;
        const char* head; // before the time period
    } const cases[] = {
        {"5.1 humidity", LoggerType::V51, 3, Channel::X, "Cellar",
         "Logger: Cellar (0A12F3); Type: RAVUN; Humidity: Max 61 % / Min 40 %; "},
        {"5.1 temperature", LoggerType::V51, 3, Channel::Y, "Cellar",
         "Logger: Cellar (0A12F3); Type: RAVUN; Temperature: Max 80 °C / Min 20 °C; "},
        {"without a name", LoggerType::V41, 0, Channel::Main, "", "Logger: 0A12F3; Type: TEMP 0.1; Max 61 °C / Min 40 °C; "},
        {"6.1 temperature", LoggerType::V61, 3, Channel::X, "",
         "Logger: 0A12F3; , Temperature; Type: BRIND°; Max 61 °C / Min 40 °C; "},
        {"4.5 events", LoggerType::V45, 3, Channel::Y, "", "Logger: 0A12F3;  Event:TEMP EVENT; Max 61 °C / Min 40 °C; "},
        {"4.5 data", LoggerType::V45, 3, Channel::X, "",
         "Logger: 0A12F3; Data: Type: TEMP EVENT; Max 61 °C / Min 40 °C; "},
        {"6.2 main", LoggerType::V62, 0, Channel::Main, "", "Logger: 0A12F3; Type: RAVUN; Max 61 °C / Min 40 °C; "},
        {"km logger", LoggerType::V90, 1, Channel::X, "", "Logger: 0A12F3; "},
        {"a type outside the table", 7.7f, 0, Channel::Main, "", "Logger: 0A12F3; Type: 7.7; Max 61 °C / Min 40 °C; "},
        {"8.3 sleep", LoggerType::V83, 3, Channel::Y, "",
         "Logger: 0A12F3; Type: DRIVE; Sleep/Activity phase Max 80 kA/m / Min 20 kA/m; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is emptied so that each case works on a single record, although all of them
        // use the same id.
        modGlobal.Loggers.clear();
        const int16_t i = Sampled(QStringLiteral("0A12F3"), c.version, c.channelSet);
        LoggerRecord& r = Record(i);
        r.LoggerName = QString::fromUtf8(c.name);
        for (size_t point : {0u, 1u}) {
            // Replaces the extremes 30.5 and 18 from Sampled in the first channel only, so Y
            // captions still read 80 and 20. The layout argument has to match the one Sampled
            // used: version 4.5 is held as one channel even when its channel set is 3.
            SeriesValues::Value(r.SeriesY, c.channelSet == 3 && c.version != LoggerType::V45 ? 3 : 0, point, 0) = 61;
            SeriesValues::Value(r.SeriesX, c.channelSet == 3 && c.version != LoggerType::V45 ? 3 : 0, point, 0) = 40;
        }
        Window().CreateValue(i);
        // The id is read from the field of the channel under test. It must be above zero, since
        // lower values mean that there is no curve to look up.
        const int32_t id = c.channel == Channel::Main ? r.SetID : c.channel == Channel::X ? r.SetIDX : r.SetIDY;
        ASSERT_GT(id, 0);
        // The closing 00:05:00 is the sample interval of 300 seconds that Sampled sets.
        EXPECT_EQ(Graph().sets.at(id).caption,
                  QString::fromUtf8(c.head) + TimePeriod(r) + QStringLiteral("; Period: 00:05:00"));
    }
}

TEST_F(Curves, EachChannelGivesTheGraphItsValues) {
    const int16_t events = Sampled(QStringLiteral("000045"), LoggerType::V45, 3);
    LoggerRecord& e = Record(events);
    // The events are two of the four sample times, with values that differ from the samples there.
    // A count of 2 and the values 5 and 7 therefore show that the Y curve comes from the events
    // and not from the series.
    e.Series.EventTimes = {e.Series.Times[1], e.Series.Times[2]};
    e.Series.EventValues = {5, 7};
    e.Series.EventCount = 2;
    e.Decimals = 2;
    Window().CreateValue(events);
    const RecordingGraph::Set& eventCurve = Graph().sets.at(e.SetIDY);
    EXPECT_EQ(eventCurve.dates, (QList<double>{e.Series.Times[1].Value(), e.Series.Times[2].Value()}));
    EXPECT_EQ(eventCurve.values, (QList<double>{5, 7}));
    EXPECT_EQ(eventCurve.count, 2);
    EXPECT_EQ(eventCurve.round, 2);
    EXPECT_EQ(Graph().sets.at(e.SetIDX).values, (QList<double>{0, 0.5, 1, 1.5}));
    // The scale is the ZoomPercent of 50 given by Sampled.
    EXPECT_EQ(eventCurve.scale, 50);

    const int16_t humid = Sampled(QStringLiteral("000051"), LoggerType::V51, 3);
    LoggerRecord& h = Record(humid);
    // Neither channel uses 4 decimals, so the 0 and 1 found below must have been set while the
    // curves were made.
    h.Decimals = 4;
    Window().CreateValue(humid);
    EXPECT_EQ(Graph().sets.at(h.SetIDX).values, (QList<double>{0, 0.5, 1, 1.5}));
    EXPECT_EQ(Graph().sets.at(h.SetIDX).round, 0);
    EXPECT_EQ(Graph().sets.at(h.SetIDY).values, (QList<double>{100, 101, 102, 103}));
    EXPECT_EQ(Graph().sets.at(h.SetIDY).round, 1);
    EXPECT_EQ(h.Decimals, 1) << "the Y channel ticked last";
    // Clearing and ticking X again makes it the channel ticked last, so the record's Decimals
    // changes from 1 to the 0 of humidity.
    GraphLegend().setLoggerXCheck(h.LegendRow, false);
    GraphLegend().setLoggerXCheck(h.LegendRow, true);
    EXPECT_EQ(h.Decimals, 0);

    const int16_t km = Sampled(QStringLiteral("000090"), LoggerType::V90, 1);
    const int16_t temp = Sampled(QStringLiteral("000041"), LoggerType::V41, 0);
    Window().CreateValue(km);
    Window().CreateValue(temp);
    // The flag is -1 for the km logger and 0 for the other type, which still has ordinary big
    // points switched on.
    EXPECT_EQ(Graph().sets.at(Record(km).SetIDX).alwaysBigPoints, -1);
    EXPECT_EQ(Graph().sets.at(Record(km).SetIDX).round, 1);
    EXPECT_EQ(Graph().sets.at(Record(temp).SetID).alwaysBigPoints, 0);
    EXPECT_TRUE(Graph().sets.at(Record(temp).SetID).bigPoints);
    EXPECT_EQ(Graph().sets.at(Record(temp).SetID).color, static_cast<uint>(Record(temp).CurveColor));
}

TEST_F(Curves, SeparatorsAndAnIdBelowOne) {
    const int16_t i = Sampled(QStringLiteral("000052"), LoggerType::V52, 0);
    // The number after the list is its length: two separators here and one in the second record.
    Record(i).Separators = {{1, 3}, 2};
    Window().CreateValue(i);
    EXPECT_EQ(Graph().sets.at(Record(i).SetID).separators, (std::vector<int>{1, 3}));

    const int16_t failed = Sampled(QStringLiteral("000041"), LoggerType::V41, 0);
    Record(failed).Separators = {{1}, 1};
    // Makes the graph hand out 0 as the next id, which counts as a failed curve. The table still
    // holds the first curve, so it is emptied to show that nothing is entered afterwards.
    Graph().nextId = 0;
    Graph().table.clear();
    const int before = Graph().Count(QStringLiteral("setValues"));
    Window().CreateValue(failed);
    EXPECT_EQ(Record(failed).SetID, 0);
    EXPECT_EQ(Graph().Count(QStringLiteral("setValues")), before);
    // The two calls are those of the first record. The failed record's own separator must not
    // reach the graph.
    EXPECT_EQ(Graph().Count(QStringLiteral("AddSeparate")), 2);
    EXPECT_TRUE(Graph().table.empty());
    const int removes = Graph().Count(QStringLiteral("removeSet"));
    // Clearing the box resets the id from 0 to -1 without a removeSet call, since the graph has no
    // curve to remove.
    GraphLegend().setLoggerCheck(Record(failed).LegendRow, false);
    EXPECT_EQ(Record(failed).SetID, -1);
    EXPECT_EQ(Graph().Count(QStringLiteral("removeSet")), removes);
}

TEST_F(Curves, ClearingAnotherRecordsBoxEmptiesTheTableButLeavesTheCurve) {
    // The order of creation matters: the curve made last fills the table, so it shows record a
    // when a box of record b is cleared.
    const int16_t b = Sampled(QStringLiteral("00000B"), LoggerType::V51, 3);
    const int16_t a = Sampled(QStringLiteral("00000A"), LoggerType::V41, 0);
    Window().CreateValue(b);
    Window().CreateValue(a);
    ASSERT_EQ(Graph().table, (std::vector<std::pair<int, int>>{{1, Record(a).SetID}}));
    GraphLegend().setLoggerXCheck(Record(b).LegendRow, false);
    EXPECT_TRUE(Graph().table.empty());
    EXPECT_EQ(Window().TableSetID(), -1);
    EXPECT_EQ(Graph().sets.count(Record(a).SetID), 1u);
    EXPECT_EQ(Record(b).SetIDX, -1);
}

TEST_F(Curves, OneRefreshOnlyWhenTheGraphWasDrawing) {
    const int16_t i = Sampled(QStringLiteral("000041"), LoggerType::V41, 0);
    // With drawing already off, the new curve must neither refresh the graph nor switch drawing
    // on. The zoom history is cleared all the same.
    Graph().setAutoUpdate(false);
    Window().CreateValue(i);
    EXPECT_EQ(Graph().Count(QStringLiteral("Refresh")), 0);
    EXPECT_FALSE(Graph().autoUpdate());
    EXPECT_EQ(Graph().Count(QStringLiteral("ZoomHistoryClear")), 1);

    Graph().setAutoUpdate(true);
    // Now that drawing is on, the change ends in exactly one refresh. The count was 0 up to here,
    // so no baseline is needed.
    GraphLegend().setLoggerCheck(Record(i).LegendRow, false);
    EXPECT_EQ(Graph().Count(QStringLiteral("Refresh")), 1);
    EXPECT_TRUE(Graph().autoUpdate());

    // A row without a record only gets autoUpdate back.
    const int16_t stray = GraphLegend().CreateValue();
    const int clears = Graph().Count(QStringLiteral("ZoomHistoryClear"));
    GraphLegend().setLoggerCheck(stray, true);
    EXPECT_EQ(Graph().Count(QStringLiteral("ZoomHistoryClear")), clears);
    EXPECT_TRUE(Graph().autoUpdate());
}

TEST_F(Curves, SetIdsAbove32767AreKeptAndFound) {
    const int16_t i = Sampled(QStringLiteral("000041"), LoggerType::V41, 0);
    // 40000 does not fit into a signed 16 bit number, where it would turn into 40000 - 65536 =
    // -25536 and pass for a missing curve. It has to survive in the record, in the table and in
    // the search.
    Graph().nextId = 40000;
    Window().CreateValue(i);
    EXPECT_EQ(Record(i).SetID, 40000);
    EXPECT_EQ(Window().TableSetID(), 40000);
    EXPECT_EQ(FindLogger(QString(), 40000, static_cast<int32_t>(FindMode::ByAnySetID)), i);
}

} // namespace
} // namespace main_tests
