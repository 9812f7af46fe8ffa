// The values table and the mouse on the benchmark's first case: the fill of the
// table for one set, one step of the table following the mouse, and the lookup
// of the hot point under the resting mouse after a redraw (target: under 16 ms each).
// The list makes its texts when it paints, so the fill and the follow step
// include a paint of the list.
#include "BenchControl.h"
#include "BenchData.h"
#include "BenchTimes.h"

#include "controls/graph/GraphDataSets.h"
#include "controls/graph/GraphModule.h"
#include "controls/graph/LoggerValuesList.h"

#include <QApplication>
#include <QMouseEvent>

namespace bench_graph {
namespace {

constexpr int kTableLogger = 1;
constexpr int kSets = kSetCounts[0];
// The set in the table: one of the plain sets, in the middle of the drawing order.
constexpr int kTableSet = kSets / 2;

// A shown control with the table of one set, drawn once.
std::unique_ptr<CVELKVizirOzCtrl> MakeControlWithTable() {
    auto control = MakeControl(kSets);
    control->resize(kWidth, kHeight);
    control->setHasLoggerValuesTable(true);
    control->AddLoggerToTable(kTableLogger, kTableSet);
    control->show();
    control->grab();
    QApplication::processEvents();
    return control;
}

void MoveMouse(CVELKVizirOzCtrl& control, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, control.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
}

void BM_Table_Fill(benchmark::State& state) {
    auto control = MakeControlWithTable();
    graph::LoggerValuesList* list = graph::Module().ValuesList;
    const graph::SetRecord& set = *graph::FindSet(graph::Module(), kTableSet);
    TimeIterations(
        state, "table fill (one set)",
        [&] {
            list->FillTable(set.Dates, {set.setID, set.Values, set.Count}, std::nullopt);
            list->grab();
        },
        [&] { return control->size(); });
}

void BM_Table_FollowStep(benchmark::State& state) {
    auto control = MakeControlWithTable();
    graph::LoggerValuesList* list = graph::Module().ValuesList;
    const graph::PlotRectangle plot = graph::Module().PlotRect;
    // Back and forth over the plot, a few pixels a step, as a hand moves.
    int x = plot.left + 1, direction = 3;
    TimeIterations(
        state, "table follow step",
        [&] {
            if (x + direction < plot.left || x + direction > plot.right)
                direction = -direction;
            x += direction;
            MoveMouse(*control, {x, (plot.top + plot.bottom) / 2});
            QMetaObject::invokeMethod(control.get(), "OnFollowTimer");
            list->grab();
        },
        [&] { return control->size(); });
}

void BM_Tip_Lookup(benchmark::State& state) {
    auto control = MakeControlWithTable();
    graph::GraphModule& module = graph::Module();
    const int x = (module.PlotRect.left + module.PlotRect.right) / 2;
    const auto hot = module.HotPointList.InColumn(x, kTableSet);
    if (!hot) {
        state.SkipWithError("no hot point in the middle column");
        return;
    }
    module.TipMousePos = {hot->PixelX, hot->PixelY};
    TimeIterations(
        state, "tip lookup after redraw", [&] { QMetaObject::invokeMethod(control.get(), "OnTipTimer"); },
        [&] { return control->size(); });
}

BENCHMARK(BM_Table_Fill)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Table_FollowStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Tip_Lookup)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
} // namespace bench_graph
