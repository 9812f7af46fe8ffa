// Filling the table with a block of 65520 samples (a full one-byte memory),
// alone and as the 20th block beside 19 others; reports ms per block.
// Target: under 1 s per block.
#include "FullRecord.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "platform/widgets/FlexGrid.h"
#include "ui/works/FillLoggerTable.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int32_t kSamples = 65520;
constexpr int32_t kBlockWidth = 3;

void Fill(benchmark::State& state, int blocksBefore) {
    ScopedLocale locale(QLocale(QLocale::German, QLocale::Germany));
    const int16_t index = AddFullRecord(kSamples);
    platform::FlexGrid grid;
    QLabel status;
    QProgressBar bar;
    for (int b = 0; b < blocksBefore; ++b)
        FillLoggerTable(grid, index, 0, status, bar);
    for (auto _ : state) {
        FillLoggerTable(grid, index, 0, status, bar);
        state.PauseTiming();
        grid.SetCols(grid.Cols() - kBlockWidth);
        state.ResumeTiming();
    }
    modGlobal = GlobalState{};
}

void BM_FillAlone(benchmark::State& state) {
    Fill(state, 0);
}
void BM_FillTwentieth(benchmark::State& state) {
    Fill(state, 19);
}

BENCHMARK(BM_FillAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTwentieth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
