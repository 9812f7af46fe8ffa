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
// for conversions of many values: no text is formatted below 1e14.
class DecimalRounder {
public:
    explicit DecimalRounder(int32_t Decimals) : decimals_(Decimals), scale_(std::pow(10.0, Decimals)) {}

    double operator()(double Value) const {
        const double scaled = Value * scale_;
        const double magnitude = std::fabs(scaled);
        if (magnitude < kExactLimit) {
            const double nearest = (magnitude + kNearestShift) - kNearestShift; // halves to even
            const double fromHalf = 0.5 - std::fabs(magnitude - nearest);
            // The 15-digit decimal form differs from the binary value by less
            // than the tolerance, so it lies on the same side of every half.
            if (fromHalf > magnitude * kDecimalFormTolerance)
                return std::copysign(nearest, scaled) / scale_;
            if (fromHalf == 0.0)
                return std::copysign(magnitude + 0.5, scaled) / scale_;
            return std::copysign(WholeOfDecimalForm(magnitude), scaled) / scale_;
        }
        return RoundHalfAwayFromZero(Value, decimals_);
    }

private:
    // The magnitude's 15-digit decimal form rounded to a whole number, halves
    // up, decided in exact integer arithmetic.
    static double WholeOfDecimalForm(double magnitude);

    static constexpr double kExactLimit = 1e14;
    static constexpr double kNearestShift = 6755399441055744.0; // 1.5 * 2^52
    static constexpr double kDecimalFormTolerance = 1e-14;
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
