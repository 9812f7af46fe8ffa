/*
 * Builds the curves that both charts draw, a noisy daily sine per set, keeps the full collection
 * from the first call of Data() on, and derives the pan step from its dates.
 */
#include "BenchData.h"

#include <cmath>
#include <random>

namespace bench_graph {
namespace {

constexpr double kStart = 45292.0; // 1 Jan 2024
constexpr double kMinute = 1.0 / 1440;

} // namespace

std::vector<Series> FirstSeries(int count) {
    // One seeded generator runs through the sets in order, so a smaller count gives the same
    // leading series as a larger one.
    std::mt19937 random(2024);
    std::normal_distribution<double> noise(0.0, 0.4);
    std::vector<Series> all(count);
    for (int s = 0; s < count; ++s) {
        Series& series = all[s];
        series.dates.resize(kPoints);
        series.values.resize(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            series.dates[i] = kStart + i * kMinute;
            series.values[i] = 5 * s + 10 * std::sin(i / 1440.0 * 2 * M_PI) + noise(random);
        }
        series.color =
            static_cast<unsigned>((s * 53 % 256) | ((s * 97 % 256) << 8) | ((s * 151 % 256) << 16));
    }
    return all;
}

const std::vector<Series>& Data() {
    static const std::vector<Series> data = FirstSeries(kMostSets);
    return data;
}

double PanStepDays() {
    // 65,520 samples span 65,519 minutes, about 45.5 days; a fortieth of that is about 1.137 days.
    const std::vector<double>& dates = Data().front().dates;
    return (dates.back() - dates.front()) / kPanStepsPerRange;
}

} // namespace bench_graph
