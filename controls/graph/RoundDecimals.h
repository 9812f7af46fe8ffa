#pragma once

#include <cstdint>

// The classic control's rounding: x to n decimals, decided by the one digit
// after the last kept decimal alone, halves away from zero. Whole millions are
// kept apart, so they stay exact.
namespace graph {

double RoundDecimals(double x, int32_t n);

// To whole numbers, as the classic control rounds the printer font's base and the label-step counts.
double RoundWholeByFirstDecimal(double x);

} // namespace graph
