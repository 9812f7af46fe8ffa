// The legend list with 1,000 rows, shown offscreen: the rows made with
// AutoUpdate False, one arrangement, then scroll steps through the list, each
// step with its repaint. Reports milliseconds (target: under 16 ms per scroll step).
#include "controls/loggerlist/LoggerList.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 1000;
constexpr double kFrameBudgetMs = 16.0;

// Filled by the benchmarks and read by PrintSummary after them; the keys are the plain names that
// it looks up.
std::map<std::string, double>& Times() {
    static std::map<std::string, double> times;
    return times;
}

template <typename Body> double MillisecondsOf(Body body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Rows of every kind, named and dated as the main window fills them.
std::unique_ptr<LoggerList> MakeList() {
    // The list is shown and its pending events handled before the first row exists, so the time
    // taken for making the rows includes this setup of the widget.
    auto list = std::make_unique<LoggerList>();
    list->resize(260, 900);
    list->show();
    QCoreApplication::processEvents();
    for (int i = 0; i < kRows; ++i) {
        // The two patterns together repeat every 15 rows: row 1 sets only the first two flags, row
        // 0 only the third, and row 10 all three.
        const bool channels = i % 3 == 1;
        const int16_t n = list->CreateValue(channels, channels, i % 5 == 0);
        list->setLoggerName(n, QStringLiteral("Logger %1").arg(i));
        list->setLoggerType(n, QStringLiteral("Temperatur"));
        list->setLoggerFrom(n, QStringLiteral("Von:"));
        // The times are days with the hour as a fraction: row 0 runs from 45000.25 to 45001.5,
        // which is 30 hours, and each further row starts a day later.
        list->setLoggerTimeFrom(n, 45000.25 + i);
        list->setLoggerTo(n, QStringLiteral("Bis:"));
        list->setLoggerTimeTo(n, 45001.5 + i);
    }
    return list;
}

void BM_LegendRows_Build(benchmark::State& state) {
    for (auto _ : state) {
        // Declared outside both measurements, so that the second works on the list the first made
        // and its destruction falls into neither.
        std::unique_ptr<LoggerList> list;
        Times()["make 1000 rows"] = MillisecondsOf([&] { list = MakeList(); });
        Times()["one arrangement"] = MillisecondsOf([&] { list->setAutoUpdate(true); });
    }
}

void BM_LegendRows_ScrollStep(benchmark::State& state) {
    auto list = MakeList();
    list->setAutoUpdate(true);
    QCoreApplication::processEvents();
    QScrollBar& bar = list->ScrollBar();
    int direction = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Turns round at either end of the bar, so that a step moves the list instead of being
        // clamped to the value it already has.
        if (bar.value() + direction > bar.maximum() || bar.value() + direction < bar.minimum())
            direction = -direction;
        bar.setValue(bar.value() + direction);
        // repaint() paints at once, whereas update() would only queue the paint and leave it out
        // of the measured time.
        list->repaint();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        Times()["scroll step"] = elapsed.count() / static_cast<double>(state.iterations());
}

// One pass is enough, as the body takes its own two times and a further pass would overwrite them.
BENCHMARK(BM_LegendRows_Build)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LegendRows_ScrollStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void PrintSummary() {
    std::printf("\nlegend list, %d rows:\n", kRows);
    for (const char* name : {"make 1000 rows", "one arrangement", "scroll step"}) {
        const auto it = Times().find(name);
        // A benchmark that was filtered out has no entry, and its line is left out.
        if (it == Times().end())
            continue;
        std::printf("  %-18s %8.2f ms", name, it->second);
        // Compared as a std::string, since == on two char pointers would compare addresses and not
        // text.
        if (std::string(name) == "scroll step")
            std::printf("  (target < %.0f ms: %s)", kFrameBudgetMs, it->second < kFrameBudgetMs ? "met" : "MISSED");
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication, which reads it on construction; a platform chosen by the caller
    // stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
