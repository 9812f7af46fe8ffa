#include "AxisSteps.h"

#include "GraphDateTime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace graph {
namespace {

struct StepRow {
    double above;
    double step;
};

// The 1-2-5 series from the top down to 1: a raw step above the bound takes the step.
constexpr std::array<StepRow, 34> kLargeSteps{{
    {5e10, 1e11}, {2e10, 5e10}, {1e10, 2e10}, {5e9, 1e10}, {2e9, 5e9}, {1e9, 2e9}, {5e8, 1e9},
    {2e8, 5e8},   {1e8, 2e8},   {5e7, 1e8},   {2e7, 5e7},  {1e7, 2e7}, {5e6, 1e7}, {2e6, 5e6},
    {1e6, 2e6},   {5e5, 1e6},   {2e5, 5e5},   {1e5, 2e5},  {5e4, 1e5}, {2e4, 5e4}, {1e4, 2e4},
    {5000, 1e4},  {2000, 5000}, {1000, 2000}, {500, 1000}, {200, 500}, {100, 200}, {50, 100},
    {20, 50},     {10, 20},     {5, 10},      {2, 5},      {1, 2},     {0.5, 1},
}};

// Below 1 the decimals stop the series: at 0 decimals the step stays 1, at 1 it
// stays 0.1, at 2 it stays 0.01; other decimals let it fall to 0.001.
struct FineRow {
    bool byDecimals; // the row applies when decimals equal the bound, else when the raw step exceeds it
    double bound;
    double step;
};

constexpr std::array<FineRow, 11> kFineSteps{{
    {true, 0, 1},
    {false, 0.2, 0.5},
    {false, 0.1, 0.2},
    {false, 0.05, 0.1},
    {true, 1, 0.1},
    {false, 0.02, 0.05},
    {false, 0.01, 0.02},
    {false, 0.005, 0.01},
    {true, 2, 0.01},
    {false, 0.002, 0.005},
    {false, 0.001, 0.002},
}};

constexpr double kSmallestStep = 0.001;

double PickStep(double raw, int32_t decimals) {
    for (const StepRow& row : kLargeSteps)
        if (raw > row.above)
            return row.step;
    for (const FineRow& row : kFineSteps)
        if (row.byDecimals ? decimals == static_cast<int32_t>(row.bound) : raw > row.bound)
            return row.step;
    return kSmallestStep;
}

struct TimeRow {
    double above;
    double step;
};

constexpr std::array<TimeRow, 18> kTimeSteps{{
    {43200, 86400},
    {21600, 43200},
    {10800, 21600},
    {7200, 10800},
    {3600, 7200},
    {1800, 3600},
    {1200, 1800},
    {600, 1200},
    {300, 600},
    {120, 300},
    {60, 120},
    {40, 60},
    {30, 40},
    {15, 30},
    {10, 15},
    {5, 10},
    {2, 5},
    {1, 2},
}};

} // namespace

void ChooseAxisStep(double& step, int32_t decimals, double& lower, double& upper) {
    step = PickStep(step, decimals);
    upper = std::ceil(upper / step) * step;
    lower = std::floor(lower / step) * step;
}

double TimeStepSeconds(double secondsPerLabel) {
    if (secondsPerLabel > SecondsPerDay)
        return std::ceil(secondsPerLabel / SecondsPerDay) * SecondsPerDay;
    for (const TimeRow& row : kTimeSteps)
        if (secondsPerLabel > row.above)
            return row.step;
    return 1;
}

double RoundHalfAway(double value) {
    return std::round(value);
}

QString ValueLabelFormat::Format(double value) const {
    return QString::asprintf("  %*.*f", width, decimals, value);
}

ValueLabelFormat MakeValueLabelFormat(double upper, double lower, int32_t decimals) {
    // + 0.0 turns a negative zero into 0, as an integer text has no sign there.
    const double wholeUpper = std::trunc(upper) + 0.0;
    const double wholeLower = std::trunc(lower) + 0.0;
    const double larger = std::fabs(wholeUpper) > std::fabs(wholeLower) ? wholeUpper : wholeLower;
    return {static_cast<int>(QString::asprintf("%.0f", larger).size()), decimals};
}

} // namespace graph
