/*
 * Applies typed numbers and arrow steps to one limit of a pair, and drops a change that would make
 * the pair meet or cross. Typed and Stepped index the tables unchecked, so Holds must be true for
 * the input first.
 */
#include "LimitRules.h"

#include <algorithm>

namespace start_limits {
namespace {

// Strict on both sides: a number equal to the partner is refused.
bool OnItsSide(const LimitTables& tables, const LimitInput& input, double number) {
    const double partner = tables.Value[input.partner];
    return input.upper ? number > partner : number < partner;
}

} // namespace

bool Holds(const LimitTables& tables, const LimitInput& input) {
    return std::max(input.value, input.partner) < tables.Value.size() && input.channel < tables.Min.size() &&
           input.channel < tables.Max.size();
}

void Typed(LimitTables& tables, const LimitInput& input, double number) {
    if (number < tables.Min[input.channel])
        number = tables.Min[input.channel];
    if (number > tables.Max[input.channel])
        number = tables.Max[input.channel];
    // A refused number leaves the stored limit as it was.
    if (OnItsSide(tables, input, number))
        tables.Value[input.value] = number;
}

bool Stepped(LimitTables& tables, const LimitInput& input, int direction) {
    const double stepped = tables.Value[input.value] + direction;
    // The partner is tested before the bound is applied: from 119.5 with a maximum of 120, the up
    // arrow tests 120.5 and stores 120.
    if (!OnItsSide(tables, input, stepped))
        return false;
    double& value = tables.Value[input.value];
    value = stepped;
    if (direction < 0)
        value = std::max(value, tables.Min[input.channel]);
    else
        value = std::min(value, tables.Max[input.channel]);
    return true;
}

} // namespace start_limits
