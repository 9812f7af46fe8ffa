// The same chart drawn with QCustomPlot, for information: aliased 1-pixel pens,
// adaptive sampling on, 5-pixel squares on the set with a marker at every point.
// The plot is shown (offscreen): a hidden widget never gets its resize and
// keeps drawing at its first size. Like the control, it draws into its own
// buffer only; the widget's repaint is left queued.
#include "BenchData.h"
#include "BenchTimes.h"

#include "controls/graph/ChartDrawing.h"

#include <qcustomplot.h>

#include <memory>

namespace bench_graph {
namespace {

QSize DrawnSize(const QCustomPlot& plot) {
    return plot.viewport().size() * plot.bufferDevicePixelRatio();
}

std::unique_ptr<QCustomPlot> MakePlot(int sets) {
    auto plot = std::make_unique<QCustomPlot>();
    plot->resize(kWidth, kHeight);
    plot->setNotAntialiasedElements(QCP::aeAll);
    plot->setNoAntialiasingOnDrag(true);
    for (int s = 0; s < sets; ++s) {
        const Series& series = Data()[s];
        QCPGraph* graph = plot->addGraph();
        graph->setAdaptiveSampling(true);
        graph->setAntialiased(false);
        QPen pen(graph::ColourOf(series.color), 1);
        pen.setCosmetic(true);
        graph->setPen(pen);
        if (s == kAlwaysBigPointsSet)
            graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, graph::ColourOf(series.color),
                                                   graph::ColourOf(series.color), 5));
        graph->setData(QVector<double>(series.dates.begin(), series.dates.end()),
                       QVector<double>(series.values.begin(), series.values.end()), true);
    }
    plot->rescaleAxes();
    plot->show();
    return plot;
}

void BM_QCustomPlot_FullRedraw(benchmark::State& state) {
    auto plot = MakePlot(state.range(0));
    TimeIterations(
        state, CaseName("qcustomplot full redraw", state.range(0)),
        [&] { plot->replot(QCustomPlot::rpQueuedRefresh); }, [&] { return DrawnSize(*plot); });
}

void BM_QCustomPlot_PanStep(benchmark::State& state) {
    auto plot = MakePlot(state.range(0));
    const QCPRange full = plot->xAxis->range();
    plot->xAxis->setRange(full.lower + full.size() / 4, full.lower + full.size() * 3 / 4);
    plot->replot(QCustomPlot::rpQueuedRefresh);
    const double step = PanStepDays();
    int direction = 1;
    TimeIterations(
        state, CaseName("qcustomplot pan step", state.range(0)),
        [&] {
            const QCPRange now = plot->xAxis->range();
            if (now.upper + direction * step > full.upper || now.lower + direction * step < full.lower)
                direction = -direction;
            plot->xAxis->moveRange(direction * step);
            plot->replot(QCustomPlot::rpQueuedRefresh);
        },
        [&] { return DrawnSize(*plot); });
}

BENCHMARK(BM_QCustomPlot_FullRedraw)->Apply(EachSetCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QCustomPlot_PanStep)->Apply(EachSetCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace bench_graph
