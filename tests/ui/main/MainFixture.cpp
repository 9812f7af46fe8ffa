#include "MainFixture.h"

#include "comm/clsSockIrDA.h"
#include "controls/loggerlist/KertixServer.h"
#include "core/LocaleService.h"
#include "core/ZoomTable.h"
#include "platform/widgets/FlexGrid.h"
#include "ui/main/ControlRegistration.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/HostedControl.h"
#include "ui/works/FillLoggerTable.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace main_tests {
namespace {

class FakeRunner final : public WorkRunner {
public:
    // The hooks have to be the frmMain itself, because the cast to a reference throws
    // std::bad_cast for any other object.
    FakeRunner(std::vector<RunnerRun>& runs, std::deque<QString>& replies, std::function<void()>& during,
               std::function<::LoggerReply(const RunnerRun&)>& loggerRun, MainWindowHooks& window,
               platform::FlexGrid& grid)
        : runs_(runs), replies_(replies), during_(during), loggerRun_(loggerRun),
          window_(dynamic_cast<ui::frmMain&>(window)), grid_(grid) {}
    void SetLoggerAction(int32_t action) override { action_ = action; }
    void SetAxle(int32_t axle) override { axle_ = axle; }
    void SetFileName(std::vector<QString> files) override { files_ = std::move(files); }
    void SetLoggerOption(const QString& option) override { option_ = option; }
    void SetLoggerArrayPosition(int16_t) override {}
    void ShowModal() override {
        QWidget* toolbar = window_.findChild<QWidget*>(QStringLiteral("tlbButtons"));
        // Recorded before the callback and the action run, so the entry holds the window as it was
        // when the run began.
        runs_.push_back(
            {action_, files_, option_, window_.isVisible(), toolbar->isEnabled(), window_.CurrentView()});
        // The callback is emptied before it is called, so it serves one run, and it may set a new
        // one for the next run.
        if (during_)
            std::exchange(during_, {})();
        if (action_ == LoggerActionCode::FillTable) {
            // The real table fill, as the runner runs it.
            QLabel text;
            QProgressBar progress;
            FillLoggerTable(grid_, static_cast<int16_t>(option_.toInt()), axle_, text, progress);
        }
        // These actions answer through loggerRun and return early, so they leave the queued
        // replies for other runs.
        if (action_ == LoggerActionCode::RunJobs || action_ == LoggerActionCode::Search) {
            // A copy, because a callback that adds to the runs would invalidate a reference into
            // the vector.
            const RunnerRun run = runs_.back();
            reply_ = loggerRun_ ? loggerRun_(run) : ::LoggerReply{};
            return;
        }
        // A table fill also arrives here and uses up a queued reply. With "False" queued, the
        // first run answers "False" and the next one "True".
        reply_ = replies_.empty() ? QStringLiteral("True") : replies_.front();
        if (!replies_.empty())
            replies_.pop_front();
    }
    WorksReply LoggerReply() const override { return reply_; }

private:
    std::vector<RunnerRun>& runs_;
    std::deque<QString>& replies_;
    std::function<void()>& during_;
    std::function<::LoggerReply(const RunnerRun&)>& loggerRun_;
    ui::frmMain& window_;
    platform::FlexGrid& grid_;
    int32_t action_ = 0;
    int32_t axle_ = 0;
    std::vector<QString> files_;
    QString option_;
    WorksReply reply_;
};

} // namespace

void MainWindowTest::SetUp() {
    modGlobal = GlobalState{};
    modGlobal.LanguageBase = LanguageBases::English;
    modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
    modGlobal.AppTitle = QStringLiteral("Morvale version 1.11");
    modGlobal.AppPath = folder.path();
    modGlobal.AppMVLPath = folder.path();
    modGlobal.AppHelpFile = QDir(folder.path()).filePath(QStringLiteral("Morvale(E).pdf"));
    modGlobal.ZoomTable = DefaultZoomTable();
    // Pinned so that locale-dependent texts do not vary with the machine running the tests.
    LocaleService::Pin(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ASSERT_EQ(DllRegisterServer(), platform::S_Ok);
}

void MainWindowTest::TearDown() {
    window.reset();
    modGlobal = GlobalState{};
    LocaleService::Unpin();
}

// The graph factory reads realGraph when it is called, so UseRealGraph has to come before the
// window asks for its graph. On a second call the new window is built before the old one is
// destroyed.
ui::frmMain& MainWindowTest::Make() {
    ui::MainWindowParts parts{
        [this](const QString& name, QWidget& parent, const QString& formKey) {
            if (realGraph)
                return std::make_unique<ui::HostedControl>(ui::GraphProgId, name, parent, formKey);
            return std::make_unique<ui::HostedControl>(new RecordingGraph(graphLog, onGraphWrite, &parent),
                                                       name, formKey);
        },
        [this] { return std::make_shared<clsSockIrDA>(library); },
        [this](MainWindowHooks& hooks, platform::FlexGrid& grid) -> std::unique_ptr<WorkRunner> {
            return std::make_unique<FakeRunner>(runs, replies, duringRun, loggerRun, hooks, grid);
        },
        [this] { return devices; },
        [this] { return commandLine; },
    };
    window = std::make_unique<ui::frmMain>(std::move(parts));
    return *window;
}

// A failed assertion returns from here with realGraph still false, so the recording graph stays in
// use.
void MainWindowTest::UseRealGraph() {
    ASSERT_TRUE(
        ui::EnsureControlLibraryRegistered(QStringLiteral(MORVALE_TEST_GRAPH_LIBRARY), ui::GraphProgIds));
    realGraph = true;
}

QVariant MainWindowTest::GraphGet(int32_t memberId) const {
    QVariant value;
    platform::Dispatch* graph = platform::DispatchOf(&Find(QStringLiteral("vkgGrafik")));
    if (!graph || graph->Invoke(memberId, platform::Access::Get, QVariantList(), &value) != platform::S_Ok)
        throw std::runtime_error("no graph member " + std::to_string(memberId));
    return value;
}

ui::frmMain& MainWindowTest::Load() {
    Make().Show();
    return *window;
}

// Qt ignores click() on a disabled button, so such a click has no effect and raises no error here.
void MainWindowTest::Click(const QString& buttonName) {
    Find<QAbstractButton>(buttonName).click();
}

std::vector<std::string> MainWindowTest::LibraryCalls() const {
    std::vector<std::string> calls;
    for (const FakeLibraryCall& call : library->Calls)
        calls.push_back(call.Function);
    return calls;
}

// An existing file of that name is replaced. The QFile closes on return, so the bytes are written
// out before the caller uses the path.
QString MainWindowTest::File(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace main_tests
