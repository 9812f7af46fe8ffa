#pragma once

#include "BenchData.h"

#include <QSize>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

// Milliseconds per iteration of each benchmark and the size it drew at, kept
// for the summary and the ratios: a ratio of two sizes would mean nothing.
namespace bench_graph {

struct Timing {
    double ms = 0;
    QSize drawnSize;
};

std::map<std::string, Timing>& Times();

// The name of a timing of the case with that many sets.
inline std::string CaseName(const std::string& what, int64_t sets) {
    return what + " (" + std::to_string(sets) + " sets)";
}

// Registers a benchmark once for each case, its set count as the argument.
inline void EachSetCount(benchmark::internal::Benchmark* benchmark) {
    for (const int sets : kSetCounts)
        benchmark->Arg(sets);
}

// Runs body once per iteration and records the mean time under name, with the
// size drawnSize() reports afterwards.
template <typename Body, typename DrawnSize>
void TimeIterations(benchmark::State& state, const std::string& name, Body body, DrawnSize drawnSize) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        Times()[name] = {elapsed.count() / static_cast<double>(state.iterations()), drawnSize()};
}

} // namespace bench_graph
