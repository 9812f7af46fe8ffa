/*
 * Sets up and clears the process-wide state that the program's window relies on, and offers
 * helpers to open that window and look at what its graph drew. SetUpAsTheProgram has to run before
 * OpenAsTheProgram, and TearDownTheProgram ends the pair. Setup and graph failures are thrown as
 * exceptions, so a test cannot run on with half of its surroundings.
 */
#include "ProgramSetting.h"

#include "controls/loggerlist/KertixServer.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/ZoomTable.h"
#include "platform/widgets/Dispatch.h"
#include "ui/main/ControlRegistration.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/ProgramParts.h"
#include "ui/main/frmMain.h"
#include "ui/works/WorksProgress.h"

#include <stdexcept>

namespace main_tests {

void SetUpAsTheProgram(const QString& programFolder, const QString& tempFolder, const QString& dataFolder) {
    // Starting from a fresh value drops whatever an earlier test left in the fields not set below.
    modGlobal = GlobalState{};
    modGlobal.AppTitle = QStringLiteral("Morvale");
    modGlobal.LanguageBase = LanguageBases::English;
    modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    modGlobal.WaitCount = 10;
    modGlobal.ZoomTable = DefaultZoomTable();
    modGlobal.AppPath = programFolder;
    modGlobal.AppTempPath = tempFolder;
    modGlobal.AppMVLPath = dataFolder;
    LocaleService::Pin(QLocale(QLocale::English, QLocale::UnitedKingdom));
    InstallWorksProgress();
    if (DllRegisterServer() != platform::S_Ok)
        throw std::runtime_error("the list controls are not registered");
    if (!ui::EnsureControlLibraryRegistered(QStringLiteral(MORVALE_TEST_GRAPH_LIBRARY), ui::GraphProgIds))
        throw std::runtime_error("the graph library is not registered");
}

void TearDownTheProgram() {
    modGlobal = GlobalState{};
    LocaleService::Unpin();
}

std::unique_ptr<ui::frmMain> OpenAsTheProgram(const std::function<void(ui::frmMain&)>& prepare) {
    ui::MainWindowParts parts = ui::ProgramParts();
    parts.SerialDevices = [] { return QStringList(); };
    parts.CommandLineText = [] { return QString(); };
    auto window = std::make_unique<ui::frmMain>(std::move(parts));
    if (prepare)
        prepare(*window);
    window->Show();
    return window;
}

std::pair<int32_t, int32_t> GraphViewIndexes(ui::frmMain& window, int32_t setId) {
    // The two zeros are places for the answer: Invoke writes the first and last index back into
    // args[1] and args[2].
    QVariantList args{setId, 0, 0};
    QWidget* shown = window.findChild<QWidget*>(QStringLiteral("vkgGrafik"));
    platform::Dispatch* graph = platform::DispatchOf(shown);
    // Grabbing renders the widget, so the indexes belong to the current drawing and not to an
    // earlier one.
    if (graph)
        shown->grab();
    if (!graph ||
        graph->Invoke(ui::GraphMember::GetZooIndex, platform::Access::Method, args) != platform::S_Ok)
        throw std::runtime_error("the graph's GetZooIndex fails");
    return {args[1].toInt(), args[2].toInt()};
}

bool ShowsColor(const QImage& picture, int32_t colorRef) {
    // Red sits in the low byte of a colour reference but in the high byte of a QRgb: 0xFF0000
    // gives blue, 0x0000FF. The mask drops the alpha that qRgb sets, here and on the pixels below,
    // so only the colour is compared.
    const QRgb wanted = qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF) & 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == wanted)
                return true;
    return false;
}

} // namespace main_tests
