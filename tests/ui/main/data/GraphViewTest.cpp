// The graph view: navigation, keys and focus, the value tool tip, and printing.
#include "DataViewFixture.h"

#include "controls/loggerlist/KeyButton.h"
#include "core/LocaleService.h"
#include "core/SeriesValues.h"
#include "platform/Twips.h"
#include "platform/widgets/PrintSetup.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace main_tests {
namespace {

// Tests here emit the signals of the graph and the pad by hand and read the effect from three
// places: the calls in graphLog, the tip's own top-level window, and the settings in modGlobal.
class GraphView : public DataViewTest {
public:
    void SetUp() override {
        DataViewTest::SetUp();
        // View 1 is the graph view. Tests that need another view switch away from it themselves.
        Window().FrameEnabled(1);
    }
    KeyButton& Pad() const { return Find<KeyButton>(QStringLiteral("kbGrafik")); }
    // The tip is a window of its own, so it is looked up by object name among the application's
    // top-level widgets, not under Window(). The result is null as long as no tip has been made.
    static QWidget* Tip() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("frmToolTip"))
                return top;
        return nullptr;
    }
    static bool TipShown() { return Tip() && Tip()->isVisible(); }
    // Without a tip the text is empty, so a comparison fails instead of crashing. A hidden tip
    // still gives its last text, so this says nothing about visibility; TipShown does that.
    static QString TipText() { return Tip() ? Tip()->findChild<QLabel*>(QStringLiteral("lblToolTip"))->text() : QString(); }
    // Names of the graph calls logged since index from, in order. The autoUpdate entries are left
    // out because they accompany the actions under test and would clutter the expected lists.
    std::vector<QString> GraphCalls(size_t from) const {
        std::vector<QString> calls;
        for (size_t k = from; k < graphLog.size(); ++k)
            if (graphLog[k].member != QStringLiteral("autoUpdate"))
                calls.push_back(graphLog[k].member);
        return calls;
    }
    // Callers reach the record afterwards as Record(0), so it has to be the first one sampled in
    // the test. The ASSERT leaves this helper only; the calling test runs on after a failure.
    void ShowSomeTip() {
        const int16_t i = Sampled(QStringLiteral("000041"), LoggerType::V41, 0);
        Window().CreateValue(i);
        // The arguments are the set id, the index of the point in the series, and the mouse
        // position in the graph's own pixels.
        emit Graph().MouseOverValue(Record(i).SetID, 0, 10, 10);
        ASSERT_TRUE(TipShown());
    }
};

// Whole call lists are compared, so an extra call or a changed order fails as well as a missing
// one.
TEST_F(GraphView, TheZoomButtonsAndThePadDriveTheGraphAndOnlyThePadHidesTheTip) {
    struct Case {
        // The fixture comes in as a parameter, so the lambdas capture nothing and the table can be
        // built before a tip exists.
        std::function<void(GraphView&)> act;
        std::vector<QString> calls;
        bool hidesTip;
    };
    // The same ZoomIn reaches the graph from the button and from the pad, but the tip survives the
    // button. Centre and resize must rescan the extremes before they clear the zoom history. Mouse
    // activity hides the tip without an action on the graph.
    const std::vector<Case> cases = {
        {[](GraphView& t) { t.Find<QPushButton>(QStringLiteral("cmdZoomIn")).click(); }, {"ZoomIn"}, false},
        {[](GraphView& t) { t.Find<QPushButton>(QStringLiteral("cmdZoomOut")).click(); }, {"ZoomOut"}, false},
        {[](GraphView& t) { emit t.Pad().ClickTop(); }, {"ScrollUp"}, true},
        {[](GraphView& t) { emit t.Pad().ClickBottom(); }, {"ScrollDown"}, true},
        {[](GraphView& t) { emit t.Pad().ClickLeft(); }, {"ScrollLeft"}, true},
        {[](GraphView& t) { emit t.Pad().ClickRight(); }, {"ScrollRight"}, true},
        {[](GraphView& t) { emit t.Pad().ClickCenter(); }, {"rescanMinMax", "ZoomHistoryClear"}, true},
        {[](GraphView& t) { emit t.Pad().ClickResize(); }, {"rescanMinMax", "ZoomHistoryClear"}, true},
        {[](GraphView& t) { emit t.Pad().ClickZoomIn(); }, {"ZoomIn"}, true},
        {[](GraphView& t) { emit t.Pad().ClickZoomOut(); }, {"ZoomOut"}, true},
        {[](GraphView& t) { emit t.Pad().ClickBack(); }, {"ZoomHistoryBack"}, true},
        {[](GraphView& t) { emit t.Graph().MouseActivity(); }, {}, true},
    };
    ShowSomeTip();
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        // The tip is brought back before each case. Otherwise the first pad click would hide it
        // for good, and the later cases that expect a hidden tip would pass whatever they did.
        emit Graph().MouseOverValue(Record(0).SetID, 0, 10, 10);
        // Taken after the tip is back, so that calls made while showing it are not counted for the
        // case.
        const size_t from = graphLog.size();
        cases[k].act(*this);
        EXPECT_EQ(GraphCalls(from), cases[k].calls);
        EXPECT_EQ(TipShown(), !cases[k].hidesTip);
    }
}

TEST_F(GraphView, TheFocusFrameAndThePadsKeysFollowTheGraphsFocus) {
    QWidget& graph = Graph();
    // The focus events are sent straight to the graph, so the test does not depend on the window
    // being active.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&graph, &in);
    // isVisibleTo asks whether the frame would show if the window did, so the answer holds even
    // while the window itself is not on the screen.
    EXPECT_TRUE(Find(QStringLiteral("shpTabBorder")).isVisibleTo(&Window()));
    EXPECT_TRUE(Pad().Keys());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&graph, &out);
    EXPECT_FALSE(Find(QStringLiteral("shpTabBorder")).isVisibleTo(&Window()));
    EXPECT_FALSE(Pad().Keys());
}

// The frame is drawn around the chart: the mouse reaches the chart everywhere.
TEST_F(GraphView, TheShownFocusFrameLeavesTheWholeChartToTheMouse) {
    QWidget& graph = Graph();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&graph, &in);
    QWidget& frame = Find(QStringLiteral("shpTabBorder"));
    ASSERT_TRUE(frame.isVisibleTo(&Window()));
    EXPECT_TRUE(frame.testAttribute(Qt::WA_TransparentForMouseEvents));
    // geometry() is relative to the parent, so the parent is the widget that has to be asked what
    // lies under a point.
    QWidget& holder = *graph.parentWidget();
    const QRect chart = graph.geometry();
    // QRect's right and bottom are the last pixels inside, so the corners tested still belong to
    // the chart. That is where an overlapping frame would be hit first.
    for (const QPoint& point : {chart.topLeft(), chart.center(), chart.bottomRight(), chart.topRight()}) {
        QWidget* under = holder.childAt(point);
        EXPECT_TRUE(under == &graph || graph.isAncestorOf(under)) << point.x() << "," << point.y();
    }
}

TEST_F(GraphView, CtrlCCopiesAndSpaceTogglesOnlyTheValuesTable) {
    modGlobal.ShowGraphTable = false;
    // The starting state is read, not assumed; the two presses of the space bar are judged against
    // it.
    const bool before = Graph().hasLoggerValuesTable();
    // KeyPress carries a character code: 3 is Ctrl+C, 32 the space bar and 65 the letter A, which
    // stands for a key without a function.
    emit Graph().KeyPress(3);
    EXPECT_EQ(Graph().Count(QStringLiteral("ClipControl")), 1);
    emit Graph().KeyPress(32);
    EXPECT_EQ(Graph().hasLoggerValuesTable(), !before);
    emit Graph().KeyPress(32);
    EXPECT_EQ(Graph().hasLoggerValuesTable(), before);
    emit Graph().KeyPress(65);
    EXPECT_FALSE(modGlobal.ShowGraphTable);
}

struct TipCase {
    const char* what;
    // Changes the fresh record and returns the set to point at: the record's main, X or Y set, or
    // a threshold line.
    std::function<int32_t(GraphView&, LoggerRecord&)> setUp; // the set id pointed at
    const char* english;
    const char* german;
};

TEST_F(GraphView, TheToolTipTextsInBothLanguages) {
    const OleDate midnight = OleDate::FromDateTime(QDate(2026, 3, 1), QTime(0, 0));
    const std::vector<TipCase> cases = {
        {"the Max line",
         [](GraphView& t, LoggerRecord&) {
             // A threshold line has no record. Its tip repeats the text of the legend's line,
             // which is why both languages expect the same.
             t.GraphLegend().setTreshold(true);
             t.GraphLegend().setTresholdLineValue(1, QStringLiteral("Max 30.00"));
             modGlobal.Threshold.MaxSetID = 900;
             return 900;
         },
         "Max 30.00", "Max 30.00"},
        {"a km logger, ignition on",
         [](GraphView&, LoggerRecord& r) {
             // Point 0 of the curve shows entry 1 of the event lists here: 08:05 is Times[1], and
             // 123.45 appears with one decimal as 123.5, or 123,5 in German.
             r.LoggerVersion = LoggerType::V90;
             r.Unit = QStringLiteral("km");
             r.Series.IntValues = {1, 1, 0, 0};
             r.Series.EventTimes = {r.Series.Times[0], r.Series.Times[1]};
             r.Series.EventValues = {100, 123.45};
             r.Series.Events = {{}, {QString(), 5, 0x81}};
             return r.SetID;
         },
         "Truck \r\nTime: 01/03/2026 08:05:00 \r\nValue: 123.5 km \r\nIgnitionOn ",
         "Truck \r\nZeit: 01.03.26 08:05:00 \r\nWert: 123,5 km \r\nZündung: An "},
        {"4.5 events without a name",
         [](GraphView&, LoggerRecord& r) {
             // Set 901 is the Y channel with the events. Point 0 counts in EventTimes, whose one
             // entry is Times[2], hence 08:10. The name holds blanks only, so the event's number
             // 42 takes its place.
             r.LoggerVersion = LoggerType::V45;
             r.ChannelSet = 3;
             r.SetIDY = 901;
             r.Series.EventTimes = {r.Series.Times[2]};
             r.Series.Events = {{QStringLiteral("  "), 42, 0}};
             return 901;
         },
         "Truck \r\nTime: 01/03/2026 08:10:00 \r\nEvent: 42 ", "Truck \r\nZeit: 01.03.26 08:10:00 \r\nEvent: 42 "},
        {"6.2 temperature",
         [](GraphView&, LoggerRecord& r) {
             // Pointing at the X set of this type adds a line naming the quantity.
             r.LoggerVersion = LoggerType::V62;
             r.ChannelSet = 1;
             r.SetIDX = 902;
             return 902;
         },
         "Truck \r\nTemperature\r\nTime: 01/03/2026 08:00:00 \r\nValue: 0.0 °C",
         "Truck \r\nTemperatur\r\nZeit: 01.03.26 08:00:00 \r\nWert: 0,0 °C"},
        {"midnight shows the date only",
         [midnight](GraphView&, LoggerRecord& r) {
             // A time of exactly 00:00:00 is left out of the text, so the first sample is moved to
             // midnight.
             r.Series.Times[0] = midnight;
             return r.SetID;
         },
         "Logger: Truck \r\nTime: 01/03/2026 \r\nValue: 0.0 °C ", "Logger: Truck \r\nZeit: 01.03.26 \r\nWert: 0,0 °C "},
        {"a main set of a two-channel type shows the name only",
         [](GraphView&, LoggerRecord& r) {
             // The record was sampled with channel set 0, so its main set is pointed at although
             // the type has an X and a Y channel.
             r.LoggerVersion = LoggerType::V51;
             return r.SetID;
         },
         "Truck ", "Truck "},
    };
    for (bool german : {false, true}) {
        modGlobal.LanguageBase = german ? LanguageBases::German : LanguageBases::English;
        // The words follow LanguageBase while dates and decimal signs follow the locale, so both
        // are switched together. The object lives for one pass of the outer loop and covers all
        // cases of that language.
        ScopedLocale pinned(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedKingdom));
        for (const TipCase& c : cases) {
            SCOPED_TRACE(c.what);
            modGlobal.Loggers.clear();
            // Without this the 900 of the first case would stay in MaxSetID and reach into the
            // cases after it.
            modGlobal.Threshold = ThresholdSettings{};
            const int16_t i = Sampled(QStringLiteral("000001"), LoggerType::V41, 0);
            Record(i).LoggerName = QStringLiteral("Truck");
            Record(i).LegendRow = GraphLegend().CreateValue();
            // The legend text has a blank on both sides, yet the expected texts begin with the
            // name itself, so the leading blank must not reach the tip.
            GraphLegend().setLoggerName(Record(i).LegendRow, QStringLiteral(" Truck "));
            // No curve is drawn here, so the id is given by hand. It has to be set before setUp,
            // which may return it, and differs from the 900 to 902 used there.
            Record(i).SetID = 899;
            const int32_t set = c.setUp(*this, Record(i));
            boxes.Clear();
            emit Graph().MouseOverValue(set, 0, 10, 10);
            EXPECT_EQ(TipText(), QString::fromUtf8(german ? c.german : c.english));
            EXPECT_TRUE(boxes.Shown().empty());
            if (Tip())
                Tip()->hide();
        }
    }
}

TEST_F(GraphView, NothingForANegativeSetAndTheErrorBoxForAPointOutsideTheSeries) {
    const int16_t i = Sampled(QStringLiteral("000001"), LoggerType::V41, 0);
    Window().CreateValue(i);
    emit Graph().MouseOverValue(-1, 0, 10, 10);
    EXPECT_FALSE(TipShown());
    // Points count from 0, and 4 lies behind the last sample. Unlike the negative set, which is
    // passed over silently, this ends in the error box.
    emit Graph().MouseOverValue(Record(i).SetID, 4, 10, 10);
    EXPECT_FALSE(TipShown());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Error position:13"))) << boxes.Shown()[0].text.toStdString();
    EXPECT_EQ(Graph().Count(QStringLiteral("Refresh")), 2) << "redrawn before the text";
}

TEST_F(GraphView, TheTipSitsAboveTheMouseOnTheScreenAndTheFocusGoesBackToTheGraph) {
    Window().activateWindow();
    // hasFocus() below can be true only in the active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    ShowSomeTip();
    QWidget& graph = Graph();
    const QRect screen = graph.screen()->geometry();
    const int32_t set = Record(0).SetID;
    const auto twips = [](int pixels) { return platform::TwipsFromPixels(pixels); };

    emit Graph().MouseOverValue(set, 0, 40, 40);
    const QPoint mouse = graph.mapToGlobal(QPoint(40, 40));
    // Read after the tip is shown, because the expected position depends on its final size.
    const QSize tip = Tip()->size();
    // Positions are worked out in twips, 1440 to the inch. At 15 twips per pixel, a mouse at x 500
    // and a tip 120 wide give 7500 - 900 + 100 = 6700 twips.
    EXPECT_EQ(Tip()->x(), platform::PixelsFromTwips(twips(mouse.x()) - twips(tip.width()) / 2 + 100));
    EXPECT_EQ(Tip()->y(), platform::PixelsFromTwips(twips(mouse.y()) - twips(tip.height()) + 200));
    EXPECT_TRUE(graph.hasFocus());

    // The local x is chosen so that the global one is -200: with the graph starting at 50, -50 -
    // 200 is passed. The tip then stops 20 twips from zero.
    emit Graph().MouseOverValue(set, 0, -graph.mapToGlobal(QPoint(0, 0)).x() - 200, 40);
    EXPECT_EQ(Tip()->x(), platform::PixelsFromTwips(20)) << "the left edge";
    // Past the right edge the tip's width is taken off the screen's end, and 100 twips remain
    // free.
    emit Graph().MouseOverValue(set, 0, screen.width() + 200, 40);
    EXPECT_EQ(Tip()->x(),
              platform::PixelsFromTwips(twips(screen.x() + screen.width()) - twips(Tip()->width()) - 100))
        << "the right edge";
}

TEST_F(GraphView, PrintInTheGraphViewDatesThePrintoutAndTheTableViewOnlyAsks) {
    clock.SetNow(QDateTime(QDate(2026, 7, 4), QTime(9, 30)));
    int dialogs = 0;
    // The handler counts the requests and returns no printer. It refers to the local counter, so
    // the previous handler must be back in place before the test ends.
    const platform::PrintSetupHandler previous = platform::SetPrintSetupHandler([&](const platform::PrintSetupRequest&) {
        ++dialogs;
        return std::shared_ptr<QPrinter>();
    });
    for (bool colour : {true, false}) {
        modGlobal.PrintColor = colour;
        Find<QToolButton>(QStringLiteral("tlbButtons_9")).click();
        EXPECT_EQ(Graph().printDate(), QStringLiteral("Date of printing: 04.07.2026"));
        EXPECT_EQ(graphLog.back().member, QStringLiteral("PrintDiagram"));
        // The colour flag travels as a number, -1 for true and 0 for false; a plain 1 would fail.
        EXPECT_EQ(graphLog.back().value.toInt(), colour ? -1 : 0);
    }
    EXPECT_EQ(dialogs, 0) << "the graph asks for its printer itself";
    // Counted before the other views print, so the comparison further down shows that none of them
    // reached the graph.
    const int prints = Graph().Count(QStringLiteral("PrintDiagram"));
    for (int16_t view : {3, 2, 4}) {
        Window().FrameEnabled(view);
        Window().Neighbours().PrintView(view);
    }
    EXPECT_EQ(dialogs, 1) << "only the table view shows the printer dialog";
    EXPECT_EQ(Graph().Count(QStringLiteral("PrintDiagram")), prints);
    platform::SetPrintSetupHandler(previous);
}

} // namespace
} // namespace main_tests
