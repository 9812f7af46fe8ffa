#pragma once

#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <optional>

// The rules that keep the start dialog's start time and interval in step
// with the clock; plain functions, so they are tested without the window.
namespace start_rules {

constexpr int64_t kLeastLeadSeconds = 120;
constexpr int64_t kLongestDelaySeconds = 16711422; // FEFEFE
constexpr int kLeastIntervalSeconds = 1;

// The current clock's time cut to whole seconds.
QDateTime Now();
// The time with its seconds and milliseconds set to 0.
QDateTime WholeMinute(const QDateTime& time);
// The earliest delayed start: now plus the least lead, seconds 0.
QDateTime EarliestDelayedStart(const QDateTime& now);
// A delayed start too close to now.
bool LacksLead(const QDateTime& start, const QDateTime& now);
// The start the user typed, kept within the least lead and the longest delay.
QDateTime CheckedStart(const QDateTime& start, const QDateTime& now);

// The sampling interval's seconds: its time of day only.
int IntervalSeconds(const QTime& interval);

// The interval rule: at least one second; for one logger of type 8.1 or 8.2
// with a sensor supply code of 1 to 255, more than that many seconds.
struct IntervalFloor {
    float version = 0;
    bool oneLogger = false;
    int32_t sensorSupply = 0;
};
// The corrected interval, or nullopt when it stands.
std::optional<QTime> RaisedInterval(const QTime& interval, const IntervalFloor& floor);

} // namespace start_rules
