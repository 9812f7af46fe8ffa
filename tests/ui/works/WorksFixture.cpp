/*
 * Runs the works runner of frmWorks inside a test without devices. SetUp puts the globals, locale
 * and progress hook into a known state, and TearDown takes them back so that no test sees
 * another's settings. Run hands an action to the runner and blocks in ShowModal; during the run
 * Make supplies the logger and file objects. RunDuring plants a body in the window, which the
 * first SetAutoUpdate call of the action then executes.
 */
#include "WorksFixture.h"

#include "comm/IrDAProgressSeam.h"
#include "core/LocaleService.h"
#include "core/ZoomTable.h"
#include "ui/works/WorksProgress.h"

#include <utility>

namespace works_tests {

void HookedWindow::SetAutoUpdate(View view, bool on) {
    // Taking the body out before calling it makes it run once, even if it leads back here or the
    // action calls SetAutoUpdate again.
    if (std::function<void()> body = std::exchange(During, nullptr))
        body();
    RecordingWindow::SetAutoUpdate(view, on);
}

void WorksTest::SetUp() {
    modGlobal = GlobalState{};
    modGlobal.LanguageBase = LanguageBases::English;
    modGlobal.AppTitle = QStringLiteral("Morvale");
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    modGlobal.ZoomTable = DefaultZoomTable();
    LocaleService::Pin(QLocale(QLocale::German, QLocale::Germany));
    InstallWorksProgress();
}

void WorksTest::TearDown() {
    comm::IrDAProgress() = comm::IrDAProgressSeam{};
    LocaleService::Unpin();
    modGlobal = GlobalState{};
}

void WorksTest::Run(int32_t action, const QString& option) {
    works.SetLoggerAction(action);
    works.SetLoggerOption(option);
    works.ShowModal();
}

void WorksTest::RunDuring(std::function<void()> body) {
    window.During = std::move(body);
    // An empty list means the action opens nothing, yet it still reaches the window call that
    // starts the body.
    works.SetFileName({});
    Run(LoggerActionCode::OpenFiles);
}

WorkObjects WorksTest::Make(MainWindowHooks& hooks) {
    ++loads;
    CommunTransports transports;
    auto fake = std::make_unique<FakeLoggers>();
    fake->Intercept = [this](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        commands.push_back(cmd);
        return std::nullopt;
    };
    transports.SockIrDA = std::move(fake);
    WorkObjects objects{std::make_unique<clsLogger>(std::move(transports), ProgramRoutines()),
                        std::make_unique<clsFileWork>(hooks)};
    // Ownership leaves with the returned objects, so these raw pointers hold only as long as the
    // runner keeps them: use them inside a run.
    logger = objects.Logger.get();
    fileWork = objects.FileWork.get();
    return objects;
}

} // namespace works_tests
