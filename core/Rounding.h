#pragma once

#include <cmath>
#include <cstdint>

// The three rounding rules of the program, one helper each; nothing else rounds.

// To the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfToEven(double Value);

// To Decimals places, halves away from zero, on the value's shortest decimal
// form (as number formatting does: 2.675 to two places gives 2.68).
double RoundHalfAwayFromZero(double Value, int32_t Decimals);

// RoundHalfAwayFromZero for one fixed number of places, with the same results,
// for conversions of many values: only a value within a hair of a half takes
// the decimal form.
class DecimalRounder {
public:
    explicit DecimalRounder(int32_t Decimals) : decimals_(Decimals), scale_(std::pow(10.0, Decimals)) {}

    double operator()(double Value) const {
        const double scaled = Value * scale_;
        const double magnitude = std::fabs(scaled);
        const double fromHalf = std::fabs(magnitude - std::trunc(magnitude) - 0.5);
        // The decimal form differs from the binary value by less than the
        // tolerance, so it cannot fall on the other side of a half; a half
        // of up to 15 digits is its own decimal form.
        if (fromHalf > magnitude * kDecimalFormTolerance || (fromHalf == 0.0 && magnitude < kExactHalfLimit))
            return std::round(scaled) / scale_;
        return RoundHalfAwayFromZero(Value, decimals_);
    }

private:
    static constexpr double kDecimalFormTolerance = 1e-14;
    static constexpr double kExactHalfLimit = 1e14;
    int32_t decimals_;
    double scale_;
};

// To Decimals places by the first dropped digit of the binary value, halves away
// from zero; the digit is not corrected, so 2.675 to two places gives 2.67.
double RoundHalfUp(double Value, int32_t Decimals);

// Value to Decimals places with its last place moved to a multiple of Step
// (with Step 5: 1 and 2 go down to 0, 3 and 4 up to 5, 6 and 7 down to 5,
// 8 and 9 up to the next 0). Step 0 raises division by zero.
double RoundToStep(double Value, int32_t Decimals, int16_t Step);
