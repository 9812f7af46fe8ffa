#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The values of an older raw data file (mvl) reach the converters as text: the
// file's header characters followed by one group of Width characters per value,
// decimal text with the regional decimal separator ("+0021.50", "-0003.50").
// A group never grows past Width: a value of 10000 or more keeps fewer decimals
// ("+12345.7", "+1234567"), and one that no group can hold is written as a
// group that is no number, so the conversion refuses the file instead of
// reading every later value shifted.
namespace MvlSample {

constexpr int16_t Width = 8;

// The regional decimal separator when it is a single ASCII character, else ".".
char DecimalSeparator();

// The group of a value of the file (a single-precision number, taken at its
// seven significant digits), two decimals where they fit, halves away from zero.
std::string Text(float value, char separator);

// The value of a group; a group that is no number is a run-time error.
double Value(std::string_view group, char separator);

} // namespace MvlSample
