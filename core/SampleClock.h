#pragma once

#include "core/OleDate.h"

#include <cstdint>

// Sample times are counted in whole seconds since the date origin (30 December
// 1899), so that thousands of intervals add up without a fraction.
namespace SampleClock {

constexpr int64_t SecondsPerDay = 86400;
// 31 December 9999 23:59:59, the last time a date value can hold.
constexpr int64_t LastSecond = 2958466 * SecondsPerDay - 1;

// The whole second of a date value from 1900 onwards.
int64_t SecondsOf(OleDate time);

// The date value of a whole second from 1900 onwards; it equals the value that
// OleDate::FromDateTime gives for the same date and time.
inline OleDate TimeOf(int64_t seconds) {
    const int64_t day = seconds / SecondsPerDay;
    const int64_t second = seconds % SecondsPerDay;
    return OleDate(static_cast<double>(day) +
                   static_cast<double>(second) / static_cast<double>(SecondsPerDay));
}

} // namespace SampleClock
