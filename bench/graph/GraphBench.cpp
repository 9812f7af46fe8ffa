// Draws the chart of 20 and of 80 data sets of 65,520 points into a 1920 x 1080
// image offscreen, as the main window configures it, and reports milliseconds
// per full redraw and per pan step (target: under 16 ms each, and for 80 sets at
// most a quarter of QCustomPlot's time).
#include "BenchControl.h"
#include "BenchData.h"
#include "BenchTimes.h"

#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/GraphModule.h"
#include "controls/graph/ValueSummary.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <cstdio>
#include <memory>
#include <string>

namespace bench_graph {

// The one map that the benchmarks write through TimeIterations and PrintSummary reads. A benchmark
// run again under the same name replaces its entry, so the last run counts.
std::map<std::string, Timing>& Times() {
    static std::map<std::string, Timing> times;
    return times;
}

namespace {

constexpr double kFrameBudgetMs = 16.0;

// The control and the image are made before the clock starts and reused by every iteration, so
// only Draw is timed.
void BM_Control_FullRedraw(benchmark::State& state) {
    auto control = MakeControl(state.range(0));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    TimeIterations(
        state, CaseName("control full redraw", state.range(0)), [&] { Draw(*control, image); },
        [&] { return image.size(); });
}

void BM_Control_PanStep(benchmark::State& state) {
    auto control = MakeControl(state.range(0));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    graph::GraphModule& module = graph::Module();
    // Half of the time range in view, moved back and forth inside the data.
    const double span = module.FullRange.Xmax - module.FullRange.Xmin;
    // The view runs from a quarter to three quarters of the full range, which leaves equal room to
    // pan on both sides.
    module.ViewRange.Xmin = module.FullRange.Xmin + span / 4;
    module.ViewRange.Xmax = module.ViewRange.Xmin + span / 2;
    // One untimed draw at the new range keeps the work of the first drawing out of the mean.
    Draw(*control, image);
    const double step = PanStepDays();
    int direction = 1;
    TimeIterations(
        state, CaseName("control pan step", state.range(0)),
        [&] {
            // The signed step is tried on both edges before it is taken: moving right only the
            // upper edge can fail, moving left only the lower. The turn comes first, so the view
            // stays inside the full range.
            if (module.ViewRange.Xmax + direction * step > module.FullRange.Xmax ||
                module.ViewRange.Xmin + direction * step < module.FullRange.Xmin)
                direction = -direction;
            // Both edges move by the same amount, which keeps the width of the view and so the
            // share of the data drawn.
            module.ViewRange.Xmin += direction * step;
            module.ViewRange.Xmax += direction * step;
            Draw(*control, image);
        },
        [&] { return image.size(); });
}

BENCHMARK(BM_Control_FullRedraw)->Apply(EachSetCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Control_PanStep)->Apply(EachSetCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PrintLine(const std::string& name, const Timing& timing, const std::string& note) {
    std::printf("  %-36s %8.2f ms at %4d x %-4d %s\n", name.c_str(), timing.ms, timing.drawnSize.width(),
                timing.drawnSize.height(), note.c_str());
}

// Meant for short texts with one number: snprintf cuts a result longer than 63 characters.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Our time and QCustomPlot's for one kind of drawing of one case, with their ratio.
void PrintPair(const std::string& ours, const std::string& theirs, const std::string& targetNote) {
    // Looked up with find, because operator[] would add an entry of 0 ms for a benchmark that did
    // not run, for example one filtered out on the command line.
    const auto a = Times().find(ours);
    const auto b = Times().find(theirs);
    const bool haveOurs = a != Times().end();
    if (haveOurs)
        PrintLine(ours, a->second, targetNote);
    if (b == Times().end())
        return;
    // A ratio needs both timings at equal sizes. With 5 ms for the control and 20 ms for
    // QCustomPlot it prints 0.25, the quarter named as the target.
    if (!haveOurs)
        PrintLine(theirs, b->second, "");
    else if (a->second.drawnSize != b->second.drawnSize)
        PrintLine(theirs, b->second, "(sizes differ: no ratio)");
    else
        PrintLine(theirs, b->second, Format("ratio control / QCustomPlot %.2f", a->second.ms / b->second.ms));
}

void PrintSummary() {
    std::printf("\ngraph control, sets of %d points, %d x %d, pan step %.3f days (1/%d of the range):\n",
                kPoints, kWidth, kHeight, PanStepDays(), kPanStepsPerRange);
    std::printf("  the control walks its curves on %d threads, one per core this process may use;"
                " QCustomPlot draws on one\n",
                QThread::idealThreadCount());
    // The comparison is strict, so a mean of exactly 16 ms counts as missed.
    auto targetNote = [](double ms) {
        return Format("(target < %.0f ms: ", kFrameBudgetMs) + (ms < kFrameBudgetMs ? "met)" : "MISSED)");
    };
    // These names must match the ones the benchmarks pass to TimeIterations letter for letter; a
    // name not found leaves its line out without a message.
    for (const char* name : {"table fill (one set)", "table follow step", "tip lookup after redraw"}) {
        const auto it = Times().find(name);
        if (it != Times().end())
            PrintLine(name, it->second, targetNote(it->second.ms));
    }
    const size_t summaryBytes = graph::ValueSummary(Data().front().values).Bytes();
    // Two doubles a point: 2 * 65,520 * 8 = 1,048,320 bytes, so the 25 % limit stands at 262,080
    // bytes.
    const size_t arrayBytes = 2 * kPoints * sizeof(double);
    std::printf("  summary per set: %zu bytes, %.1f %% of its %zu bytes of dates and values (limit 25 %%)\n",
                summaryBytes, 100.0 * summaryBytes / arrayBytes, arrayBytes);
    for (const int sets : kSetCounts)
        for (const char* kind : {"full redraw", "pan step"}) {
            // CaseName builds the key here just as it did for the recording, for example "control
            // pan step (20 sets)".
            const std::string ours = CaseName(std::string("control ") + kind, sets);
            const auto a = Times().find(ours);
            PrintPair(ours, CaseName(std::string("qcustomplot ") + kind, sets),
                      a == Times().end() ? "" : targetNote(a->second.ms));
        }
#ifndef MORVALE_BENCH_QCUSTOMPLOT
    std::printf("  (QCustomPlot comparison not built: run bench/graph/setup)\n");
#endif
}

} // namespace
} // namespace bench_graph

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so the variable has to be set before
    // that. A value already in the environment is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the runs because they fill Times().
    bench_graph::PrintSummary();
    return 0;
}
