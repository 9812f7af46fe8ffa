// Opening 10, 100 and 500 full 4.1 measurement files into the main window,
// offscreen, with the real lists, graph and work runner: each file gets its
// list row, its legend rows and its curve, and its header rewritten with the
// times. Reports milliseconds per file. Target: 100 files in at most 1 s
// (about 10 ms a file), and at 500 files at most 1.2 times the time per file
// at 10.
// Figures (Release, pinned to one core of a shared machine, ms a file at
// 10 / 100 / 500 files, best of three):
//   before: 52 / 54 / 78 - the graph scanned every point of every set at each
//           new curve, and the work window painted its bar at every percent;
//   after:  15 / 13 / 16 - each set keeps its extremes, the bar paints once a
//           frame, and the list's rows are filled once at the batch's end.
//           The rest is the conversion, the copies of the points into the
//           graph and the header rewrite.
#include "controls/loggerlist/KertixServer.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/Mv2Header.h"
#include "core/ZoomTable.h"
#include "platform/MessageBox.h"
#include "sim/TemperaturePattern.h"
#include "ui/main/ControlRegistration.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/ProgramParts.h"
#include "ui/main/frmMain.h"
#include "ui/works/WorksProgress.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint8_t kFullMemoryKb = 64;
constexpr std::size_t kAllSamples = 100000; // more than fit: the memory is full

// The files, written once for every size.
struct Files {
    Files() {
        sim::TemperaturePattern pattern;
        pattern.Samples = kAllSamples;
        const sim::SimLoggerSetup logger = sim::PatternLogger("A1B2C3", 4.1f, pattern, kFullMemoryKb);
        const std::optional<std::string> header = MeasurementFile::EncodeMv2HeaderWithoutTimes(
            QStringLiteral("A1B2C3"), 4.1f, std::string(1, static_cast<char>(logger.EndMarkerByte)) + '\0');
        const QByteArray bytes = QByteArray::fromStdString(*header + logger.Image);
        for (int i = 0; i < 500; ++i) {
            paths.push_back(folder.filePath(QStringLiteral("A1B2C3(%1).mv2").arg(i)));
            QFile file(paths.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
        }
    }
    QTemporaryDir folder;
    QStringList paths;
};

std::unique_ptr<ui::frmMain> OpenWindow() {
    modGlobal = GlobalState{};
    modGlobal.LanguageBase = LanguageBases::English;
    modGlobal.ZoomTable = DefaultZoomTable();
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
    ui::MainWindowParts parts = ui::ProgramParts();
    parts.SerialDevices = [] { return QStringList(); };
    parts.CommandLineText = [] { return QString(); };
    auto window = std::make_unique<ui::frmMain>(std::move(parts));
    window->Show();
    window->resize(1200, 800);
    window->FrameEnabled(1);
    return window;
}

void BM_OpenFilesIntoTheWindow(benchmark::State& state) {
    static Files files;
    const int count = static_cast<int>(state.range(0));
    const QString names = QStringList(files.paths.mid(0, count)).join(u'\t');
    for (auto _ : state) {
        std::unique_ptr<ui::frmMain> window = OpenWindow();
        const auto start = std::chrono::steady_clock::now();
        window->FileOpen(names);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (GetLastLoggerIndex() != count - 1)
            std::abort();
        state.SetIterationTime(elapsed.count());
        state.counters["ms_per_file"] = elapsed.count() * 1000.0 / count;
        window.reset();
        modGlobal = GlobalState{};
    }
}

BENCHMARK(BM_OpenFilesIntoTheWindow)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir config;
    qputenv("MORVALE_CONFIG_DIR", config.path().toUtf8());
    QApplication app(argc, argv);
    platform::SetMessageBoxHandler(
        [](const platform::MessageRequest&) { return platform::MsgBoxResult::Ok; });
    InstallWorksProgress();
    if (DllRegisterServer() != platform::S_Ok ||
        !ui::EnsureControlLibraryRegistered(QStringLiteral(MORVALE_BENCH_GRAPH_LIBRARY), ui::GraphProgIds))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
