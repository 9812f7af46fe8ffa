#pragma once

#include <cstddef>
#include <vector>

// The limit tables of the start dialog and the rules that keep each limit
// inside its channel's bounds and strictly on its side of the other limit of
// its channel, for typed values and for the arrows.
namespace start_limits {

// Value: 0 lower, 1 upper of the one channel or channel X; 2 lower, 3 upper
// of channel Y. Min and Max: one pair of bounds per channel.
struct LimitTables {
    std::vector<double> Value;
    std::vector<double> Min;
    std::vector<double> Max;
};

// One limit box: its value slot, its partner's slot, its channel's bounds.
struct LimitInput {
    std::size_t value;
    std::size_t partner;
    std::size_t channel;
    bool upper;
};

constexpr LimitInput kUnder{0, 1, 0, false};
constexpr LimitInput kUpper{1, 0, 0, true};
constexpr LimitInput kUnderY{2, 3, 1, false};
constexpr LimitInput kUpperY{3, 2, 1, true};

// Whether the tables hold the input's slots (a type may set up none).
bool Holds(const LimitTables& tables, const LimitInput& input);

// A typed number: raised to the minimum, then lowered to the maximum, and
// stored only on the input's side of its partner.
void Typed(LimitTables& tables, const LimitInput& input, double number);

// An arrow click, +1 up or -1 down: the step is taken only when it stays on
// the input's side of the partner; then the down arrow applies only the
// minimum and the up arrow only the maximum. False when the step was refused.
bool Stepped(LimitTables& tables, const LimitInput& input, int direction);

} // namespace start_limits
