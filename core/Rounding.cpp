#include "Rounding.h"

#include "core/ErrorBox.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The shortest decimal form that reads back as the same binary value, at most
// the 15 significant digits that number formatting works with.
double Decimal15(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

} // namespace

double RoundHalfToEven(double Value) { return std::nearbyint(Value); }

double RoundHalfAwayFromZero(double Value, int32_t Decimals) {
    const double scale = std::pow(10.0, Decimals);
    return std::round(Decimal15(Value * scale)) / scale;
}

double RoundHalfUp(double Value, int32_t Decimals) {
    const double scale = std::pow(10.0, Decimals);
    const double whole = Value >= 0 ? std::floor(Value) : std::trunc(Value);
    const double fraction = Value - whole;
    const double droppedDigit = std::fmod(std::trunc(std::fabs(fraction * 10.0 * scale)), 10.0);
    double kept = std::trunc(fraction * scale);
    if (droppedDigit >= 5)
        kept += Value >= 0 ? 1 : -1;
    return whole + kept / scale;
}

double RoundToStep(double Value, int32_t Decimals, int16_t Step) {
    if (Step == 0)
        throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    const auto scale = static_cast<int64_t>(std::pow(10.0, Decimals));
    const double v = RoundHalfAwayFromZero(Value, std::max(Decimals, 0));
    const auto n = static_cast<int64_t>(RoundHalfToEven(v * static_cast<double>(scale)));
    const int64_t lastDigit = std::llabs(n % 10);
    const int64_t rest = n % Step;
    if (lastDigit == 0 || lastDigit == Step)
        return v;
    if (lastDigit == 1 || lastDigit == 2 || lastDigit == 6 || lastDigit == 7)
        return v - static_cast<double>(rest) / static_cast<double>(scale);
    return v + static_cast<double>(Step - rest) / static_cast<double>(scale);
}
