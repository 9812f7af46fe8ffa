/*
 * Turns sample positions into whole percents and works out when the next event is due. After each
 * event a binary search finds the position of the next change, so most samples cost Sample only a
 * comparison.
 */
#include "ConvProgress.h"

#include "core/Rounding.h"
#include "platform/Clock.h"

#include <algorithm>
#include <utility>

uint8_t ConvPercent(int32_t Total, int32_t Current) {
    // With Total 200, position 5 is 2.5 percent and is shown as 2.
    double percent = Current / (Total / 100.0);
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    return static_cast<uint8_t>(RoundHalfToEven(percent));
}

// Only a reference to the handler is kept, so it must outlive this object.
ConvProgress::ConvProgress(const WorkStatusHandler& handler, QString text, int32_t status, int32_t total)
    : handler_(handler), text_(std::move(text)), status_(status), total_(total) {}

void ConvProgress::Raise(int32_t current) {
    shown_ = ConvPercent(total_, current);
    // Must follow the update of shown_, which NextChange compares against.
    nextChange_ = NextChange(current);
    if (handler_)
        handler_(text_, status_, shown_);
    // Pending events are dispatched even when no handler is set.
    platform::CurrentClock().ProcessEvents();
}

int32_t ConvProgress::NextChange(int32_t current) const {
    // The percent never falls as the position rises: search the first change.
    int64_t low = int64_t{current} + 1;
    // One past the total is the result when the percent no longer changes. With total 200 and
    // position 1 (0 percent), the search returns 2, the first position at 1 percent.
    int64_t high = std::max<int64_t>(low, total_) + 1;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (ConvPercent(total_, static_cast<int32_t>(middle)) != shown_)
            high = middle;
        else
            low = middle + 1;
    }
    // For a total at the 32-bit maximum, low can end one above it.
    return static_cast<int32_t>(std::min<int64_t>(low, std::numeric_limits<int32_t>::max()));
}
