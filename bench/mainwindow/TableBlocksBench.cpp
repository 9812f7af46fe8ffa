// Taking the first of ten blocks of three columns of 65,520 rows out of the
// table grid, as unticking a box of the table legend does. Reports
// milliseconds (target: under 100 ms).
#include "platform/widgets/FlexGrid.h"
#include "ui/main/data/TableBlocks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int32_t kBlocks = 10;
constexpr int32_t kRows = 65520;
constexpr int32_t kHeaderRows = 2;

// Ten blocks marked as the table fill marks them, every cell written.
void FillBlocks(platform::FlexGrid& grid) {
    grid.SetCols(kBlocks * 3);
    grid.SetRows(kHeaderRows + kRows);
    grid.SetFixedRows(kHeaderRows);
    for (int32_t b = 0; b < kBlocks; ++b) {
        grid.SetColData(b * 3, b);
        grid.SetColData(b * 3 + 2, -1);
        for (int32_t row = kHeaderRows; row < kHeaderRows + kRows; ++row) {
            grid.SetTextMatrix(row, b * 3, QStringLiteral("01.03.2026"));
            grid.SetTextMatrix(row, b * 3 + 1, QStringLiteral("08:00:00"));
            grid.SetTextMatrix(row, b * 3 + 2, QString::number(row / 10.0));
        }
    }
}

void BM_TakeOutTheFirstBlock(benchmark::State& state) {
    for (auto _ : state) {
        platform::FlexGrid grid;
        FillBlocks(grid);
        const auto start = std::chrono::steady_clock::now();
        if (const std::optional<int32_t> first = ui::FindBlock(grid, 0, ui::Channel::Main, 3))
            ui::RemoveColumns(grid, *first, 3);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (grid.Cols() != (kBlocks - 1) * 3 || grid.ColData(0) != 1)
            std::abort();
        state.SetIterationTime(elapsed.count());
        state.counters["ms"] = elapsed.count() * 1000.0;
    }
}

BENCHMARK(BM_TakeOutTheFirstBlock)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
