#pragma once

#include <cstdint>

// The three rounding rules of the program, one helper each; nothing else rounds.

// To the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfToEven(double Value);

// To Decimals places, halves away from zero, on the value's shortest decimal
// form (as number formatting does: 2.675 to two places gives 2.68).
double RoundHalfAwayFromZero(double Value, int32_t Decimals);

// To Decimals places by the first dropped digit of the binary value, halves away
// from zero; the digit is not corrected, so 2.675 to two places gives 2.67.
double RoundHalfUp(double Value, int32_t Decimals);

// Value to Decimals places with its last place moved to a multiple of Step
// (with Step 5: 1 and 2 go down to 0, 3 and 4 up to 5, 6 and 7 down to 5,
// 8 and 9 up to the next 0). Step 0 raises division by zero.
double RoundToStep(double Value, int32_t Decimals, int16_t Step);
