// The legend rows of a record: texts in both legends, rows made anew, boxes
// ticked in the graph legend only.
#include "DataViewFixture.h"

#include "core/LocaleService.h"
#include "core/SeriesValues.h"

#include <functional>

namespace main_tests {
namespace {

using Legends = DataViewTest;

// Everything a legend row shows, read from one legend.
struct RowTexts {
    QString name, type, captionX, captionY, extraLine, period, minMax, xMinMax, yMinMax, from, to;
    // Zero is also what a row without samples reads, so the defaults match an undated row.
    double timeFrom = 0, timeTo = 0;
    // Compares every field, the two times included, without tolerance. That suits rows filled from
    // the same record.
    bool operator==(const RowTexts&) const = default;
};

// The values are matched to the fields of RowTexts by position. The order must follow the
// declaration there, since two swapped texts would still compile.
RowTexts Read(const LoggerList& list, int16_t row) {
    return {list.LoggerName(row),   list.LoggerType(row),    list.LoggerCaptionX(row), list.LoggerCaptionY(row),
            list.LoggerCaptionExtraLine(row), list.LoggerPeriode(row), list.LoggerMinMax(row),
            list.LoggerXMinMax(row), list.LoggerYMinMax(row), list.LoggerFrom(row), list.LoggerTo(row),
            list.LoggerTimeFrom(row), list.LoggerTimeTo(row)};
}

struct Case {
    const char* what;
    // Picks the logger type, and with it the label, the captions and whether the row has one line
    // of extremes or an X and a Y line.
    float version;
    // Decides which channels are present: 0 for the main curve, 1 for X, 2 for Y, 3 for both.
    int32_t channelSet;
    // Runs on the sampled record before its rows are made; may be empty.
    std::function<void(LoggerRecord&)> adjust;
    // Expected, English; empty fields of a line the row lacks read empty.
    const char* name;
    const char* type;
    const char* captionX;
    const char* captionY;
    const char* extraLine;
    const char* period;
    const char* minMax;
    const char* xMinMax;
    const char* yMinMax;
};

const auto kNamed = [](LoggerRecord& r) { r.LoggerName = QStringLiteral("Cellar"); };

TEST_F(Legends, UpdateValueWritesTheSameTextsIntoBothLegends) {
    // One-channel rows show the bare id or the name with the id in brackets, while two-channel
    // rows put a label in front. The km logger shows no period, and the event channel of 4.5 gets
    // no extremes. In the last case 86400 + 300 seconds read 00:05:00, because the period shows
    // the time of day and drops whole days.
    const Case cases[] = {
        {"one channel, no name", LoggerType::V41, 0, {}, "000001", "Type: TEMP 0.1", "", "", "", "Period: 00:05:00",
         "Max 30.5 °C / Min 18 °C", "", ""},
        {"one channel, named", LoggerType::V41, 0, kNamed, "Cellar (000001)", "Type: TEMP 0.1", "", "", "",
         "Period: 00:05:00", "Max 30.5 °C / Min 18 °C", "", ""},
        {"two channels, no name", LoggerType::V51, 3, {}, "Logger ID: 000001", "Type: RAVUN", "Humidity",
         "Temperature", "", "Period: 00:05:00", "", "Max 30.5 % / Min 18 %", "Max 80 °C / Min 20 °C"},
        {"two channels, named", LoggerType::V51, 3, kNamed, "Logger: Cellar (000001)", "Type: RAVUN", "Humidity",
         "Temperature", "", "Period: 00:05:00", "", "Max 30.5 % / Min 18 %", "Max 80 °C / Min 20 °C"},
        {"a type outside the table", 7.7f, 0, {}, "000001", "Type: ", "", "", "", "Period: 00:05:00",
         "Max 30.5 °C / Min 18 °C", "", ""},
        {"the time logger has no label", LoggerType::V91, 0, {}, "000001", "Type: ", "", "", "", "Period: 00:05:00",
         "Max 30.5 °C / Min 18 °C", "", ""},
        {"km logger without a period", LoggerType::V90, 1, {}, "Logger ID: 000001", "Type: KM", "", "", "", "", "",
         "", ""},
        {"4.5 with both channels", LoggerType::V45, 3, {}, "Logger ID: 000001", "Type: TEMP EVENT", "Data", "Events",
         "", "Period: 00:05:00", "", "Max 30.5 °C / Min 18 °C", ""},
        {"6.2 with both channels", LoggerType::V62, 3, [](LoggerRecord& r) { r.Unit = QStringLiteral("g"); },
         "Logger ID: 000001", "Type: BRIND°", "Temperature", "Acceleration", "", "Period: 00:05:00", "",
         "Temperature: Max 30.5 °C / Min 18 °C", "Acceleration: Max 80 g / Min 20 g"},
        {"6.1 with the X channel", LoggerType::V61, 1, [](LoggerRecord& r) { r.Unit = QStringLiteral("g"); },
         "Logger ID: 000001", "Type: BRIND°", "Temperature", "", "", "Period: 00:05:00", "",
         "Temperature: Max 30.5 g / Min 18 g", ""},
        {"8.3 with one channel", LoggerType::V83, 2, {}, "Logger ID: 000001", "Type: DRIVE", "",
         "Sleep/Activity phase", "", "Period: 00:05:00", "", "", "Max 30.5 kA/m / Min 18 kA/m"},
        {"9.3's counter reading", LoggerType::V93, 0,
         [](LoggerRecord& r) {
             // Shown with one decimal, so 1234.56 becomes 1234.6, followed by the record's unit.
             r.CounterReading = 1234.56;
             r.Unit = QStringLiteral("Imp");
         },
         "000001", "Type: PULSE", "", "", "counter reading: 1234.6 Imp", "Period: 00:05:00", "Max 30.5 Imp / Min 18 Imp",
         "", ""},
        {"3.1's extra line stays empty", LoggerType::V31, 0, {}, "000001", "Type: SOLKA", "", "", "",
         "Period: 00:05:00", "Max 30.5 °C / Min 18 °C", "", ""},
        {"an interval of a day and five minutes", LoggerType::V41, 0,
         [](LoggerRecord& r) { r.SampleInterval = OleDate::FromSeconds(86400 + 300); }, "000001", "Type: TEMP 0.1", "",
         "", "", "Period: 00:05:00", "Max 30.5 °C / Min 18 °C", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case samples the same id anew, so the record of the case before has to go first.
        modGlobal.Loggers.clear();
        const int16_t i = Sampled(QStringLiteral("000001"), c.version, c.channelSet);
        // Calling an empty std::function would throw, and several cases have nothing to adjust.
        if (c.adjust)
            c.adjust(Record(i));
        // Comes after the adjustment, since the texts are written into the rows here and a later
        // change to the record would not show.
        Window().CreateValue(i);
        const LoggerRecord& r = Record(i);
        const RowTexts graph = Read(GraphLegend(), r.LegendRow);
        // The literals are UTF-8 because of the degree signs. The times come from the record
        // itself, so the first and last sample are expected without repeating their dates in the
        // table.
        const RowTexts expected{QString::fromUtf8(c.name),     QString::fromUtf8(c.type),
                                QString::fromUtf8(c.captionX), QString::fromUtf8(c.captionY),
                                QString::fromUtf8(c.extraLine), QString::fromUtf8(c.period),
                                QString::fromUtf8(c.minMax),   QString::fromUtf8(c.xMinMax),
                                QString::fromUtf8(c.yMinMax),  QStringLiteral("From:"),
                                QStringLiteral("To:"),         r.Series.Times.front().Value(),
                                r.Series.Times.back().Value()};
        // Checked field by field so that a failure names the text that differs. The whole-row
        // comparison at the end would only say that something does.
        EXPECT_EQ(graph.name, expected.name);
        EXPECT_EQ(graph.type, expected.type);
        EXPECT_EQ(graph.captionX, expected.captionX);
        EXPECT_EQ(graph.captionY, expected.captionY);
        EXPECT_EQ(graph.extraLine, expected.extraLine);
        EXPECT_EQ(graph.period, expected.period);
        EXPECT_EQ(graph.minMax, expected.minMax);
        EXPECT_EQ(graph.xMinMax, expected.xMinMax);
        EXPECT_EQ(graph.yMinMax, expected.yMinMax);
        EXPECT_EQ(graph.from, expected.from);
        EXPECT_EQ(graph.to, expected.to);
        EXPECT_EQ(graph.timeFrom, expected.timeFrom);
        EXPECT_EQ(graph.timeTo, expected.timeTo);
        EXPECT_EQ(Read(TableLegend(), r.TableRow), graph) << "both legends alike";
        // Clearing the records does not remove their legend rows, so they are destroyed by hand
        // before the next case.
        GraphLegend().DestroyValue(r.LegendRow);
        TableLegend().DestroyValue(r.TableRow);
    }
}

TEST_F(Legends, NumbersAndTheCounterReadingFollowTheGermanLocale) {
    modGlobal.LanguageBase = LanguageBases::German;
    const QLocale german(QLocale::German, QLocale::Germany);
    ScopedLocale pinned(german);
    // A default-constructed QLocale copies the default in force, so this must stand before
    // setDefault.
    const QLocale previous;
    QLocale::setDefault(german);
    // Two types are needed: the first has the counter line and a single line of extremes, the
    // second a separate X line.
    const int16_t counter = Sampled(QStringLiteral("000001"), LoggerType::V93, 0);
    Record(counter).CounterReading = 12.5;
    Record(counter).Unit = QStringLiteral("Imp");
    const int16_t humid = Sampled(QStringLiteral("000002"), LoggerType::V51, 1);
    Window().CreateValue(counter);
    Window().CreateValue(humid);
    EXPECT_EQ(GraphLegend().LoggerCaptionExtraLine(Record(counter).LegendRow), QStringLiteral("Zählerstand: 12,5 Imp"));
    EXPECT_EQ(TableLegend().LoggerCaptionExtraLine(Record(counter).TableRow), QStringLiteral("Zählerstand: 12,5 Imp"));
    // The decimal comma appears only where there is a fraction: 30,5 but plain 18.
    EXPECT_EQ(GraphLegend().LoggerMinMax(Record(counter).LegendRow), QStringLiteral("Max 30,5 Imp / Min 18 Imp"));
    EXPECT_EQ(GraphLegend().LoggerXMinMax(Record(humid).LegendRow), QStringLiteral("Max 30,5 % / Min 18 %"));
    EXPECT_EQ(GraphLegend().LoggerType(Record(humid).LegendRow), QStringLiteral("Typ: RAVUN"));
    EXPECT_EQ(GraphLegend().LoggerPeriode(Record(humid).LegendRow), QStringLiteral("Periode: 00:05:00"));
    // The default locale belongs to the whole process and would leak into later tests. The checks
    // above are EXPECTs, which do not leave the test, so this line is reached.
    QLocale::setDefault(previous);
}

TEST_F(Legends, ARecordWithoutSamplesGetsNoDatesAndNoExtremes) {
    // The last argument is the number of samples. The interval is still set, which is why the
    // period below is filled while dates and extremes are not.
    const int16_t i = Sampled(QStringLiteral("000001"), LoggerType::V41, 0, 0);
    Window().CreateValue(i);
    const RowTexts row = Read(GraphLegend(), Record(i).LegendRow);
    EXPECT_EQ(row.name, QStringLiteral("000001"));
    EXPECT_EQ(row.period, QStringLiteral("Period: 00:05:00"));
    EXPECT_TRUE(row.minMax.isEmpty());
    EXPECT_EQ(row.timeFrom, 0);
    EXPECT_EQ(row.timeTo, 0);
    ASSERT_GT(Record(i).SetID, 0) << "ticked: a set without values";
    // An empty set counts as -1 here, not 0, so code that reads the count must not take it for a
    // length.
    EXPECT_EQ(Graph().sets.at(Record(i).SetID).count, -1);
}

TEST_F(Legends, CreateValueTwiceLeavesOneRowPerLegendAndTicksOnlyTheGraphLegend) {
    // A second logger whose rows and tick must survive while the rows of the other one are made
    // anew.
    const int16_t other = Sampled(QStringLiteral("000009"), LoggerType::V41, 0);
    Window().CreateValue(other);
    const int16_t i = Sampled(QStringLiteral("000001"), LoggerType::V51, 3);
    Record(i).LegendRow = 0; // rows 0 and -1 are no rows: nothing is destroyed
    Record(i).TableRow = -1;
    // The first call starts from the made-up rows and only adds; the second has real rows to
    // replace. One row for each of the two loggers is left in either legend.
    Window().CreateValue(i);
    Window().CreateValue(i);
    EXPECT_EQ(GraphLegend().RowOrder().size(), 2u);
    EXPECT_EQ(TableLegend().RowOrder().size(), 2u);
    const int16_t row = Record(i).LegendRow;
    EXPECT_TRUE(GraphLegend().LoggerXCheck(row));
    EXPECT_TRUE(GraphLegend().LoggerYCheck(row));
    EXPECT_FALSE(TableLegend().LoggerXCheck(Record(i).TableRow));
    EXPECT_FALSE(TableLegend().LoggerYCheck(Record(i).TableRow));
    EXPECT_TRUE(GraphLegend().LoggerCheck(Record(other).LegendRow));
    EXPECT_EQ(Works().RowOrder().size(), 2u) << "the list is rebuilt";
    // Both must be updating again at the end, or later changes would not be drawn.
    EXPECT_TRUE(GraphLegend().AutoUpdate());
    EXPECT_TRUE(Works().AutoUpdate());
}

TEST_F(Legends, TheValuesTableHoldsTheLastCurveTickedByTheChannelSet) {
    for (int32_t channelSet : {0, 1, 2, 3}) {
        modGlobal.Loggers.clear();
        const int16_t i = Sampled(QStringLiteral("000001"), LoggerType::V51, channelSet);
        Window().CreateValue(i);
        const LoggerRecord& r = Record(i);
        // With channel set 3 both curves are ticked, X before Y, so the table ends up with Y just
        // as it does for 2.
        const int32_t expected = channelSet == 0 ? r.SetID : channelSet == 1 ? r.SetIDX : r.SetIDY;
        // The graph is not reset between the passes, so a size of 1 also shows that the entry is
        // replaced and not added. The ASSERT guards the access to element 0.
        ASSERT_EQ(Graph().table.size(), 1u) << channelSet;
        EXPECT_EQ(Graph().table[0], std::pair(1, expected)) << channelSet;
        EXPECT_EQ(Window().TableSetID(), expected);
        EXPECT_EQ(Window().TableLglID(), 1);
    }
}

} // namespace
} // namespace main_tests
