/*
 * Rounds to the nearest second, since cutting off could lose one.
 */
#include "SampleClock.h"

#include <cmath>

namespace SampleClock {

int64_t SecondsOf(OleDate time) {
    return std::llround(time.Value() * static_cast<double>(SecondsPerDay));
}

} // namespace SampleClock
