#include "ChannelLimits.h"

#include "core/Rounding.h"

#include <algorithm>
#include <array>

namespace start_fills {
namespace {

using start_limits::LimitTables;

constexpr size_t kChannelLimits = 4;  // X lower, X upper, Y lower, Y upper
constexpr int32_t kShownDecimals = 1; // the boxes' "0.0"

const LimitTables kHumidities51{{20, 30, 20, 30}, {2, -20}, {99, 80}};
const LimitTables kHumidities52{{40, 70, 20, 30}, {2, -20}, {99, 80}};
const LimitTables kPositions61{{-5, 5, -5, 5}, {-18, -18}, {18, 18}};
// What the settings read gives a 6.2 record it has no settings for.
const LimitTables kPositions62{{0, 18, -40, 65}, {0, -40}, {27, 65}};

// The ranges a logger's own limits lie in (its temperature limits up to 85,
// above the boxes' 80); an entry outside its range is replaced: a lower
// limit by the range's bottom, an upper limit by its top.
struct ReportedRange {
    double lowest;
    double highest;
    double replacement;
};
constexpr std::array<ReportedRange, kChannelLimits> kReported52{
    {{2, 99, 2}, {2, 99, 99}, {-20, 85, -20}, {-20, 85, 85}}};

} // namespace

LimitTables HumidityLimits51() {
    return kHumidities51;
}

LimitTables HumidityLimits52(std::vector<double>* reported) {
    if (!reported || reported->size() < kChannelLimits)
        return kHumidities52;
    for (size_t k = 0; k < kChannelLimits; ++k) {
        double& value = (*reported)[k];
        if (!(value >= kReported52[k].lowest && value <= kReported52[k].highest))
            value = kReported52[k].replacement;
    }
    LimitTables tables = kHumidities52;
    tables.Value = FittedLimits({reported->begin(), reported->begin() + kChannelLimits}, kHumidities52);
    return tables;
}

LimitTables PositionLimits61() {
    return kPositions61;
}

LimitTables PositionLimits62(const std::vector<double>* reported) {
    LimitTables tables = kPositions62;
    if (reported && reported->size() >= kChannelLimits)
        tables.Value = FittedLimits({0, (*reported)[1], (*reported)[2], (*reported)[3]}, kPositions62);
    return tables;
}

std::vector<double> FittedLimits(std::vector<double> reported, const LimitTables& defaults) {
    const DecimalRounder shown(kShownDecimals);
    for (size_t channel = 0; channel < defaults.Min.size(); ++channel) {
        double& lower = reported.at(2 * channel);
        double& upper = reported.at(2 * channel + 1);
        for (double* value : {&lower, &upper})
            *value = std::clamp(shown(*value), defaults.Min[channel], defaults.Max[channel]);
        // Not a number fails the order as well.
        if (!(lower < upper)) {
            lower = defaults.Value[2 * channel];
            upper = defaults.Value[2 * channel + 1];
        }
    }
    return reported;
}

} // namespace start_fills
