#pragma once

#include "LimitRules.h"

#include <vector>

// The limits of the two-channel pages: per channel X and Y a lower and an
// upper limit, their bounds, their defaults, and the limits a logger
// reported made fit for their boxes.
namespace start_fills {

// Temperature and humidity 5.1: fixed, whatever the logger holds.
start_limits::LimitTables HumidityLimits51();
// 5.2 and 5.3: fixed for all loggers (null) and for a record without the
// four values; else the reported values, whose entries outside the logger's
// own ranges are first replaced in the record's values themselves.
start_limits::LimitTables HumidityLimits52(std::vector<double>* reported);
// Position 6.1: fixed, never from the logger.
start_limits::LimitTables PositionLimits61();
// 6.2: an upper limit only for X (its lower limit is always 0); from the
// reported values 1 to 3, or fixed without them.
start_limits::LimitTables PositionLimits62(const std::vector<double>* reported);

// Reported limits as their boxes show and keep them: each rounded to the
// boxes' one decimal and held within its channel's bounds; a channel whose
// pair is then not strictly ordered takes the defaults' pair.
std::vector<double> FittedLimits(std::vector<double> reported, const start_limits::LimitTables& defaults);

} // namespace start_fills
