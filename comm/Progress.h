#pragma once

#include <cstdint>

namespace comm {

// The Percent of every progress event: Current / (Total / 100), limited to 0
// to 100, then rounded to the nearest integer, halves to even. A Total of 0
// counts as done once anything is current.
uint8_t PercentOf(double Current, double Total);

} // namespace comm
