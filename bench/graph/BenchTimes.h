#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

// Milliseconds per iteration of each benchmark, kept for the summary and the ratios.
namespace bench_graph {

std::map<std::string, double>& Times();

// Runs body once per iteration and records the mean time under name.
template <typename Body> void TimeIterations(benchmark::State& state, const std::string& name, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        Times()[name] = elapsed.count() / static_cast<double>(state.iterations());
}

} // namespace bench_graph
