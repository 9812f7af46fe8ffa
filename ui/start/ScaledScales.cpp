#include "ScaledScales.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"
#include "ui/main/LocaleNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace start_fills {
namespace {

constexpr int32_t kTo = 349;
constexpr double kTop81 = 4095;
constexpr double kTop83 = 32768;
constexpr size_t kPoints = 4;   // c0 to c3
constexpr size_t kOffset = 4;   // c4
constexpr size_t kDip = 5;      // c5
constexpr double kStep = 1;     // an arrow's step: the defaults of 8.2 and 8.3 lie one inside
// What the settings read gives a logger without a readable calibration.
constexpr std::array<double, kPoints> kUncalibrated{0, 0, 100, 100};

// c0 to c3, or the uncalibrated scale where they are missing, not finite or
// give no slope.
std::array<double, kPoints> Points(const LoggerRecord& r) {
    if (r.CalValues.size() < kPoints)
        return kUncalibrated;
    std::array<double, kPoints> c{};
    std::copy_n(r.CalValues.begin(), kPoints, c.begin());
    if (!std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); }) || c[2] == c[0])
        return kUncalibrated;
    return c;
}

double Offset(const LoggerRecord& r) {
    const double c4 = r.CalValues.size() > kOffset ? r.CalValues[kOffset] : 0;
    return std::isfinite(c4) ? c4 : 0;
}

// The value of a raw count as the live reading shows it: the offset counts once.
double Scaled(const LoggerRecord& r, double raw) {
    const std::array<double, kPoints> c = Points(r);
    const double k = (c[3] - c[1]) / (c[2] - c[0]);
    return RoundHalfUp(k * (raw - c[0]) + c[1], r.Decimals) + Offset(r);
}

} // namespace

bool DipMode(const LoggerRecord& record) {
    return record.CalValues.size() > kDip && record.CalValues[kDip] != 0;
}

start_limits::LimitTables ScaledLimits(float version, const LoggerRecord& record) {
    double a = 0;
    double b = 0;
    if (version == LoggerType::V82) {
        const std::array<double, kPoints> c = Points(record);
        a = c[1];
        b = c[3];
    } else {
        a = Scaled(record, 0);
        b = Scaled(record, version == LoggerType::V83 ? kTop83 : kTop81);
        if (DipMode(record)) {
            a = -a;
            b = -b;
        }
    }
    // Ordered, so that a falling calibration still leaves room between the bounds.
    const double lowest = std::min(a, b);
    const double highest = std::max(a, b);
    start_limits::LimitTables tables{{lowest, highest}, {lowest}, {highest}};
    // One step inside only where that leaves the lower below the upper.
    if (version != LoggerType::V81 && highest - lowest > 2 * kStep)
        tables.Value = {lowest + kStep, highest - kStep};
    return tables;
}

QString ScaledRange(const start_limits::LimitTables& tables, const QString& unit) {
    return ui::PlainNumber(tables.Min.at(0)) + u' ' + unit + u' ' + LangText(kTo) + u' ' +
           ui::PlainNumber(tables.Max.at(0)) + u' ' + unit;
}

} // namespace start_fills
