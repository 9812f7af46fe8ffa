#pragma once

#include <vector>

// The main window's heavy cases: 20 and 80 loggers of 65,520 points each.
namespace bench_graph {

// The cases drawn: the main window's usual heavy load, and a season of files.
constexpr int kSetCounts[] = {20, 80};
constexpr int kMostSets = 80;
constexpr int kPoints = 65520;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The set drawn with a marker at every point, as the main window asks for type 9.0.
constexpr int kAlwaysBigPointsSet = 0;
// Both charts show half of the time range and pan by the same step: this share of it.
constexpr int kPanStepsPerRange = 40;

struct Series {
    std::vector<double> dates; // OLE dates, one sample a minute
    std::vector<double> values;
    unsigned color; // OLE_COLOR
};

// kMostSets series; a case of fewer sets takes the first ones.
const std::vector<Series>& Data();

// The first count series of Data(), made afresh.
std::vector<Series> FirstSeries(int count);

// The pan step both charts take, in days.
double PanStepDays();

} // namespace bench_graph
