// The program's start: the time to the main window's first paint, offscreen
// with two simulated loggers in infrared range, against a bare Qt window shown
// the same way (target: at most 1.5 times as long). Each start runs in a fresh
// process of this benchmark, which stands in the program folder. Both are
// timed from the process's entry, before the application object, and the part
// from Main (or the bare window's creation) on is reported beside it: on its
// own, a bare window paints in about a millisecond.
#include "app/ProgramHandlers.h"
#include "app/ProgramWindow.h"
#include "core/Startup.h"
#include "platform/ProcessEnd.h"
#include "sim/BuiltInLoggers.h"
#include "sim/LoggerSimulator.h"
#include "ui/works/WorksProgress.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kChildOption = "--start-once";
constexpr const char* kProgram = "program";
constexpr const char* kBare = "bare";
constexpr double kTargetRatio = 1.5;
constexpr int kStarts = 15;
// The program's window at its first start: its smallest size.
constexpr int kWindowWidth = 660;
constexpr int kWindowHeight = 447;
constexpr int kNoPaintMs = 60000;
constexpr int kPollMs = 10;

using Clock = std::chrono::steady_clock;

// Notes when the window it waits for has painted fully: the event queue's
// next turn comes after the whole window's paint.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QString windowName) : windowName_(std::move(windowName)) {}
    std::optional<Clock::time_point> Painted;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && object->isWidgetType() &&
            (windowName_.isEmpty() || static_cast<QWidget*>(object)->window()->objectName() == windowName_)) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] { Painted = Clock::now(); });
        }
        return false;
    }

private:
    QString windowName_;
    bool seen_ = false;
};

// One start in this process; prints its seconds. Ends without tearing down,
// as nothing after the first paint is timed.
int StartOnce(const std::string& mode, char* programName) {
    const Clock::time_point entry = Clock::now();
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication app(argc, argv);
    const bool program = mode == kProgram;
    if (program) {
        ui::InstallProgramHandlers();
        InstallWorksProgress();
    }
    FirstPaint watch(program ? QStringLiteral("frmMain") : QString());
    app.installEventFilter(&watch);

    const Clock::time_point start = Clock::now();
    QWidget bare;
    try {
        if (program) {
            Main(ProgramWindow);
        } else {
            bare.resize(kWindowWidth, kWindowHeight);
            bare.show();
        }
    } catch (const platform::ProcessEnded& ended) {
        std::fprintf(stderr, "the program ended at its start with status %d\n", ended.exitCode);
        std::_Exit(1);
    }
    // The start itself may already run events, and paint, before this loop.
    const Clock::time_point deadline = start + std::chrono::milliseconds(kNoPaintMs);
    while (!watch.Painted && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kPollMs);
    if (!watch.Painted) {
        std::fprintf(stderr, "no paint of the window within %d ms\n", kNoPaintMs);
        std::_Exit(1);
    }
    std::printf("%.9f %.9f\n", std::chrono::duration<double>(*watch.Painted - entry).count(),
                std::chrono::duration<double>(*watch.Painted - start).count());
    std::fflush(stdout);
    std::_Exit(0);
}

// Seconds from the process's entry and from Main (or the window's creation).
struct StartTimes {
    double FromEntry = 0;
    double FromMain = 0;
};

std::map<std::string, std::vector<StartTimes>>& Samples() {
    static std::map<std::string, std::vector<StartTimes>> samples;
    return samples;
}

std::optional<StartTimes> StartInChild(const char* mode) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' " + kChildOption + " " + mode;
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return std::nullopt;
    StartTimes times;
    const bool read = std::fscanf(child, "%lf %lf", &times.FromEntry, &times.FromMain) == 2;
    const int status = ::pclose(child);
    if (!read || status != 0)
        return std::nullopt;
    return times;
}

void BM_Start(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        const std::optional<StartTimes> times = StartInChild(mode);
        if (!times) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(times->FromEntry);
        Samples()[mode].push_back(*times);
    }
}

BENCHMARK_CAPTURE(BM_Start, ProgramToFirstPaint, kProgram)
    ->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, BareWindowToFirstPaint, kBare)
    ->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);

double MedianMs(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2] * 1000.0;
}

// Medians in milliseconds from the entry and from Main; nullopt without samples.
std::optional<std::pair<double, double>> Medians(const char* mode) {
    const std::vector<StartTimes>& samples = Samples()[mode];
    if (samples.empty())
        return std::nullopt;
    std::vector<double> fromEntry;
    std::vector<double> fromMain;
    for (const StartTimes& times : samples) {
        fromEntry.push_back(times.FromEntry);
        fromMain.push_back(times.FromMain);
    }
    return std::pair{MedianMs(fromEntry), MedianMs(fromMain)};
}

void PrintSummary() {
    const auto program = Medians(kProgram);
    const auto bare = Medians(kBare);
    if (!program || !bare || bare->first <= 0)
        return;
    const double ratio = program->first / bare->first;
    std::printf("\nstart-up to the first paint, median of %d starts, offscreen, two loggers in range:\n"
                "  program      %7.1f ms from the process's entry, %7.1f ms from Main\n"
                "  bare window  %7.1f ms from the process's entry, %7.1f ms from its creation\n"
                "  %.2f times as long (target at most %.1f: %s)\n",
                kStarts, program->first, program->second, bare->first, bare->second, ratio, kTargetRatio,
                ratio <= kTargetRatio ? "met" : "MISSED");
}

// Private settings, documents and runtime folders, and two loggers in a private
// medium folder. The starts end without saving, so each finds the settings of a
// first start, with the list controls registered by an untimed start before.
struct StartEnvironment {
    QTemporaryDir root;
    sim::LoggerSimulator simulator;

    StartEnvironment() : simulator({0, 1, root.filePath(QStringLiteral("medium")).toStdString()}) {
        for (const char* folder : {"home/Documents", "settings", "medium"})
            QDir(root.path()).mkpath(QString::fromLatin1(folder));
        QDir(root.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Set("HOME", "home");
        Set("XDG_CONFIG_HOME", "home/.config");
        Set("XDG_RUNTIME_DIR", "runtime");
        Set("MORVALE_CONFIG_DIR", "settings");
        Set("MORVALE_IR_MEDIUM", "medium");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("MORVALE_IRDA_LIBRARY");
        for (const char* id : {"7A0041", "7A0042"})
            simulator.AddInfraredLogger(*sim::BuiltInLogger(id, 4.1f, 32));
    }

    void Set(const char* name, const char* folder) {
        ::setenv(name, root.filePath(QString::fromLatin1(folder)).toLocal8Bit().constData(), 1);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kChildOption)
        return StartOnce(argv[2], argv[0]);
    StartEnvironment environment;
    if (!environment.simulator.Start()) {
        std::fprintf(stderr, "the simulator did not start: %s\n", environment.simulator.Error().c_str());
        return 1;
    }
    if (!StartInChild(kProgram)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    environment.simulator.Stop();
    PrintSummary();
    return 0;
}
