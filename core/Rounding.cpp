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

double DecimalRounder::WholeOfDecimalForm(double magnitude) {
    // The form rounds up to the next whole number k + 1 exactly when the
    // magnitude reaches the half h = k + 1/2 less half a unit of the 15th
    // significant digit: m >= h - 5 * 10^(E - 15), E the decimal exponent of m.
    // With m = M * 2^e and P = 15 - E, times 2 * 10^P * 2^-e:
    //   2 * M * 10^P >= (2k + 1) * 10^P * 2^-e - 10 * 2^-e,
    // every term below 2^110 for 0.25 <= m < 1e14.
    using Wide = unsigned __int128;
    constexpr double kSmallest = 0.25;
    constexpr int kDigits = 15;
    const double whole = std::trunc(magnitude);
    if (magnitude < kSmallest)
        return whole;
    int exponent10 = magnitude < 1.0 ? -1 : 0;
    for (double power = 10.0; magnitude >= power; power *= 10.0)
        ++exponent10;
    int exponent2 = 0;
    const double fraction = std::frexp(magnitude, &exponent2); // magnitude = fraction * 2^exponent2
    constexpr int kMantissaBits = 53;
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, kMantissaBits));
    const int shift = kMantissaBits - exponent2; // 2^-e, e = exponent2 - 53
    Wide power10 = 1;
    for (int i = 0; i < kDigits - exponent10; ++i)
        power10 *= 10;
    const auto halfNumerator = static_cast<Wide>(2 * static_cast<uint64_t>(whole) + 1);
    const Wide left = 2 * static_cast<Wide>(mantissa) * power10;
    const Wide right = (halfNumerator * power10 << shift) - (static_cast<Wide>(10) << shift);
    return left >= right ? whole + 1 : whole;
}

double RoundHalfToEven(double Value) {
    return std::nearbyint(Value);
}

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
    const double v = DecimalRounder(std::max(Decimals, 0))(Value); // as RoundHalfAwayFromZero, without text
    const auto n = static_cast<int64_t>(RoundHalfToEven(v * static_cast<double>(scale)));
    const int64_t lastDigit = std::llabs(n % 10);
    const int64_t rest = n % Step;
    if (lastDigit == 0 || lastDigit == Step)
        return v;
    if (lastDigit == 1 || lastDigit == 2 || lastDigit == 6 || lastDigit == 7)
        return v - static_cast<double>(rest) / static_cast<double>(scale);
    return v + static_cast<double>(Step - rest) / static_cast<double>(scale);
}
