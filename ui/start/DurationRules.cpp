/*
 * Bounds come first and the interval's cap last, so the cap has the final word: with the default
 * bounds and a 60-second interval, a typed 300 drops to 240, then to 60, and true is returned.
 */
#include "DurationRules.h"

#include <algorithm>

namespace start_duration {

bool Typed(DurationTable& table, double number, int intervalSeconds) {
    if (number < table.Min)
        number = table.Min;
    if (number > table.Max)
        number = table.Max;
    table.Value = number;
    return CappedToInterval(table, intervalSeconds);
}

void Stepped(DurationTable& table, int direction, int intervalSeconds) {
    Typed(table, table.Value + direction, intervalSeconds);
}

bool CappedToInterval(DurationTable& table, int intervalSeconds) {
    if (table.Value <= intervalSeconds)
        return false;
    table.Value = intervalSeconds;
    return true;
}

} // namespace start_duration
