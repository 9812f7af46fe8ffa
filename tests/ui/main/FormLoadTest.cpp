/*
 * The tests follow the main window from its creation until it is shown. Loading prepares the
 * infrared settings and the socket object, sets up the graph, fills the captions and then looks at
 * the command line. An existing file named there is opened before the window becomes visible,
 * otherwise the discovery may start. Most tests use a recording graph and runner, the last two the
 * program's own graph. Command line, stored settings and callbacks must be in place before the
 * window is made, because the load uses them at once.
 */
#include "MainFixture.h"

#include "comm/clsSockIrDA.h"
#include "platform/RegistryStore.h"
#include "platform/widgets/Dispatch.h"
#include "resources/StringTable.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/ProgramParts.h"

#include <QPushButton>

namespace main_tests {
namespace {

using FormLoad = MainWindowTest;
using namespace Qt::StringLiterals;

// The dispatch interface of the configuration "peLOR VELK VizirOz".
constexpr QStringView kPeLorDispatchId = u"{7014E1D2-DB43-490D-AC97-407308419B0A}";

// The value's presence is what counts here; what it holds is not compared.
bool TrayIconOn() {
    const auto value = platform::RegReadValue(platform::RegistryRoot::CurrentUser,
                                              QStringLiteral("Control Panel\\Infrared\\Global"),
                                              QStringLiteral("ShowTrayIcon"));
    return value.has_value();
}

TEST_F(FormLoad, RunsItsStepsInOrderAndOpensTheCommandLineFileBeforeTheWindowShows) {
    modGlobal.ShowGraphTable = true;
    commandLine = QLatin1Char('"') + File(QStringLiteral("my data.mv2")) + QLatin1Char('"');
    bool trayBeforeGraph = false;
    bool frontBeforeGraph = false;
    QString titleBeforeGraph = QStringLiteral("unset");
    // Takes one snapshot, at the first write of fastMode. The title is expected to be empty at
    // that time, so the word unset separates an empty title from a callback that never came, and
    // it also keeps later writes from replacing the snapshot.
    onGraphWrite = [&](const QString& member) {
        if (member != QStringLiteral("fastMode") || titleBeforeGraph != QStringLiteral("unset"))
            return;
        trayBeforeGraph = TrayIconOn();
        frontBeforeGraph = modGlobal.GlobalSockIrDA != nullptr;
        titleBeforeGraph = Window().windowTitle();
    };
    QString titleDuringRun;
    QString markerDuringRun;
    duringRun = [&] {
        titleDuringRun = Window().windowTitle();
        markerDuringRun = Find<QPushButton>(QStringLiteral("cmdReadData")).text();
    };
    Load();

    EXPECT_TRUE(trayBeforeGraph);
    EXPECT_TRUE(frontBeforeGraph);
    EXPECT_TRUE(titleBeforeGraph.isEmpty()) << "captions come after the graph";
    // The loop below reads five entries, so a shorter log has to stop the test here.
    ASSERT_GE(graphLog.size(), 5u);
    const std::pair<QString, QVariant> first[] = {{QStringLiteral("fastMode"), true},
                                                  {QStringLiteral("autoUpdate"), true},
                                                  {QStringLiteral("serveTipsDelay"), 100},
                                                  {QStringLiteral("serveTips"), true},
                                                  {QStringLiteral("hasLoggerValuesTable"), true}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(graphLog[i].member, first[i].first);
        // As whole numbers true becomes 1, which lets one comparison serve both the switches and
        // the delay of 100.
        EXPECT_EQ(graphLog[i].value.toInt(), first[i].second.toInt()) << first[i].first.toStdString();
    }

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].action, 5);
    EXPECT_EQ(runs[0].files, std::vector<QString>{File(QStringLiteral("my data.mv2"))});
    EXPECT_FALSE(runs[0].windowVisible);
    EXPECT_FALSE(runs[0].toolbarEnabled);
    // No view has been chosen while the file opens; view 3 follows only after the successful run.
    EXPECT_EQ(runs[0].view, -1);
    EXPECT_EQ(titleDuringRun, modGlobal.AppTitle);
    EXPECT_EQ(markerDuringRun, resources::StringTableEntry(3));

    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().CurrentView(), 3);
    EXPECT_EQ(Window().TableSetID(), -1);
    EXPECT_EQ(Window().TableLglID(), -1);
    EXPECT_FALSE(Window().TriggerRunning());
    // A file on the command line leaves the discovery off, so the library is not even opened.
    EXPECT_TRUE(LibraryCalls().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FormLoad, TheCommandLineDecidesTheFirstViewAndTheDiscovery) {
    struct Case {
        const char* what;
        // A function rather than a text, so that the files of a case are created only when its
        // turn comes.
        std::function<QString(FormLoad&)> commandLine;
        QString reply;
        int32_t type;
        int16_t view;
        size_t runs;
        bool discovery;
    };
    // A file that exists leads to one run and no discovery, even when loading it fails; only
    // success leads to view 3. Two unquoted paths are taken as a single name that does not exist,
    // so nothing runs and the discovery starts, as with an empty line or a folder. Under type 0 it
    // stays off even then.
    const Case cases[] = {
        {"quoted path with a space",
         [](FormLoad& t) { return u"  \""_qs + t.File(u"a b.mv2"_qs) + u"\" "_qs; }, u"True"_qs, 4, 3, 1,
         false},
        {"a file that fails to load", [](FormLoad& t) { return t.File(u"bad.mv2"_qs); }, u"False"_qs, 4, 0, 1,
         false},
        {"two paths",
         [](FormLoad& t) { return t.File(u"one.mv2"_qs) + u' ' + t.File(u"two.mv2"_qs); },
         {},
         4,
         0,
         0,
         true},
        {"empty", [](FormLoad&) { return QString(); }, {}, 4, 0, 0, true},
        {"a folder", [](FormLoad& t) { return t.folder.path(); }, {}, 4, 0, 0, true},
        {"empty under a stored type 0", [](FormLoad&) { return QString(); }, {}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All six cases share this fixture, so calls and runs are cleared before each load.
        library->Calls.clear();
        runs.clear();
        replies = {c.reply};
        modGlobal.ComSettings.Type = c.type;
        commandLine = c.commandLine(*this);
        Load();
        EXPECT_EQ(Window().CurrentView(), c.view);
        EXPECT_EQ(runs.size(), c.runs);
        EXPECT_EQ(Window().TriggerRunning(), c.discovery);
        const std::vector<std::string> started{"Open", "StartSearchTrigger"};
        EXPECT_EQ(LibraryCalls(), c.discovery ? started : std::vector<std::string>{});
        // The socket object exists in each case, also where the discovery does not start.
        EXPECT_TRUE(modGlobal.GlobalSockIrDA);
        EXPECT_EQ(modGlobal.ComSettings.Type, c.type) << "the stored transport type stays";
        window.reset();
    }
}

} // namespace
} // namespace main_tests

namespace main_tests {
namespace {

TEST_F(FormLoad, TheWorkRunnersHooksReachTheLegendAndTheGraph) {
    Load();
    QWidget& legend = Find(QStringLiteral("lglLogger"));
    int16_t row = 0;
    // The legend is known here only as a QWidget, so its methods are called by name. The call
    // returns false when no method fits, which would leave row without a meaning.
    ASSERT_TRUE(QMetaObject::invokeMethod(&legend, "CreateValue", Q_RETURN_ARG(int16_t, row)));
    Window().CheckLegendRow(row);
    bool checked = false;
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&legend, "LoggerCheck", Q_RETURN_ARG(bool, checked), Q_ARG(int16_t, row)));
    EXPECT_TRUE(checked);

    Window().SetAutoUpdate(MainWindowHooks::View::GraphLegend, false);
    EXPECT_FALSE(legend.property("AutoUpdate").toBool());
    Window().SetAutoUpdate(MainWindowHooks::View::LoggerList, false);
    EXPECT_FALSE(Find(QStringLiteral("lgwLogger")).property("AutoUpdate").toBool());
    // The third list was not addressed and must keep its updates on, which shows that each call
    // reaches only its own view.
    EXPECT_TRUE(Find(QStringLiteral("lgtLogger")).property("AutoUpdate").toBool());
    // The load has filled the log already; clearing it leaves just the two calls made below.
    graphLog.clear();
    Window().SetAutoUpdate(MainWindowHooks::View::Graph, false);
    Window().RefreshGraph();
    ASSERT_EQ(graphLog.size(), 2u);
    EXPECT_EQ(graphLog[0].member, QStringLiteral("autoUpdate"));
    EXPECT_EQ(graphLog[1].member, QStringLiteral("Refresh"));
}

} // namespace
} // namespace main_tests

namespace main_tests {
namespace {

// The program's own graph and work runner in the window.
TEST_F(FormLoad, TheRealGraphAndRunnerServeTheWindow) {
    modGlobal.ShowGraphTable = true;
    UseRealGraph();
    // The program's own parts are kept except for three. The socket uses the test library, the
    // port list is empty whatever the computer has, and the command line names a file without a
    // measurement header.
    ui::MainWindowParts parts = ui::ProgramParts();
    parts.CreateSockIrDA = [this] { return std::make_shared<clsSockIrDA>(library); };
    parts.SerialDevices = [] { return QStringList(); };
    parts.CommandLineText = [this] {
        return File(QStringLiteral("not a measurement.mv2"), "no header here");
    };
    window = std::make_unique<ui::frmMain>(std::move(parts));
    window->Show();
    EXPECT_TRUE(GraphGet(ui::GraphMember::hasLoggerValuesTable).toBool());
    EXPECT_TRUE(GraphGet(ui::GraphMember::fastMode).toBool());
    EXPECT_EQ(GraphGet(ui::GraphMember::serveTipsDelay).toInt(), 100);
    // The load step switches this on, as the recorded writes of the first test show, so it must
    // have been switched off again by the time view 0 is up.
    EXPECT_FALSE(GraphGet(ui::GraphMember::autoUpdate).toBool()) << "off outside the graph view";
    EXPECT_EQ(Window().CurrentView(), 0) << "nothing loaded";
    EXPECT_FALSE(boxes.Shown().empty()) << "the file reader reports the file";
    EXPECT_FALSE(Window().TriggerRunning());
}

// The graph comes from its library by ProgID with the settings its bag keeps
// under the window's key, before the window's load step sets its own.
TEST_F(FormLoad, TheGraphIsMadeByItsProgIdWithItsStoredSettings) {
    // Both values are tried, because a graph that ignored the stored setting would still match one
    // of them by its default.
    for (bool stored : {true, false}) {
        platform::RegWriteValue(platform::RegistryRoot::CurrentUser,
                                modGlobal.RegistryBase + u"\\frmMain\\vkgGrafik"_s, u"HasLoggerValuesTable"_s,
                                platform::RegValue::DWord(stored ? 1 : 0));
        UseRealGraph();
        // The window is made but not shown, so the value read below is still the stored one.
        Make();
        platform::Dispatch* graph = platform::DispatchOf(&Find(u"vkgGrafik"_s));
        // The next line uses the pointer, so a graph without a dispatch interface ends the test
        // here.
        ASSERT_NE(graph, nullptr);
        EXPECT_NE(graph->QueryInterface(kPeLorDispatchId), nullptr) << "the library's own configuration";
        EXPECT_EQ(GraphGet(ui::GraphMember::hasLoggerValuesTable).toBool(), stored);
        window.reset();
    }
}

} // namespace
} // namespace main_tests
