// Draws the chart of 20 data sets of 65,520 points into a 1920 x 1080 image
// offscreen, as the main window configures it, and reports milliseconds per full
// redraw and per pan step (target: under 16 ms each).
#include "BenchControl.h"
#include "BenchData.h"
#include "BenchTimes.h"

#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/GraphModule.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace bench_graph {

std::map<std::string, double>& Times() {
    static std::map<std::string, double> times;
    return times;
}

namespace {

constexpr double kFrameBudgetMs = 16.0;

void BM_Control_FullRedraw(benchmark::State& state) {
    auto control = MakeControl();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    TimeIterations(state, "control full redraw", [&] { Draw(*control, image); });
}

void BM_Control_PanStep(benchmark::State& state) {
    auto control = MakeControl();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    graph::GraphModule& module = graph::Module();
    // Half of the time range in view, moved by one time label step per frame,
    // back and forth inside the data.
    const double span = module.FullRange.Xmax - module.FullRange.Xmin;
    module.ViewRange.Xmin = module.FullRange.Xmin + span / 4;
    module.ViewRange.Xmax = module.ViewRange.Xmin + span / 2;
    Draw(*control, image);
    int direction = 1;
    TimeIterations(state, "control pan step", [&] {
        const double step = direction * module.TimeStep;
        if (module.ViewRange.Xmax + step > module.FullRange.Xmax ||
            module.ViewRange.Xmin + step < module.FullRange.Xmin)
            direction = -direction;
        module.ViewRange.Xmin += direction * module.TimeStep;
        module.ViewRange.Xmax += direction * module.TimeStep;
        Draw(*control, image);
    });
}

BENCHMARK(BM_Control_FullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Control_PanStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PrintSummary() {
    std::printf("\ngraph control, %d sets x %d points, %d x %d:\n", kSets, kPoints, kWidth, kHeight);
    for (const char* name : {"control full redraw", "control pan step", "table fill (one set)",
                             "table follow step", "tip lookup after redraw"}) {
        const auto it = Times().find(name);
        if (it != Times().end())
            std::printf("  %-22s %8.2f ms  (target < %.0f ms: %s)\n", name, it->second, kFrameBudgetMs,
                        it->second < kFrameBudgetMs ? "met" : "MISSED");
    }
    const std::pair<const char*, const char*> ratios[] = {{"control full redraw", "qcustomplot full redraw"},
                                                          {"control pan step", "qcustomplot pan step"}};
    for (const auto& [ours, theirs] : ratios) {
        const auto a = Times().find(ours);
        const auto b = Times().find(theirs);
        if (a != Times().end() && b != Times().end())
            std::printf("  %-22s %8.2f ms  ratio control / QCustomPlot %.2f\n", theirs, b->second,
                        a->second / b->second);
    }
#ifndef MORVALE_BENCH_QCUSTOMPLOT
    std::printf("  (QCustomPlot comparison not built: run bench/graph/setup)\n");
#endif
}

} // namespace
} // namespace bench_graph

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench_graph::PrintSummary();
    return 0;
}
