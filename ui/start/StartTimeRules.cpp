/*
 * Corrects a start time or an interval that breaks the dialog's limits. Only Now reads the clock;
 * the other functions work on their arguments, so passing one time to several of them keeps their
 * answers consistent.
 */
#include "StartTimeRules.h"

#include "core/LoggerTypes.h"
#include "platform/Clock.h"

namespace start_rules {
namespace {

constexpr int kLowestSupplyCode = 1;
constexpr int kHighestSupplyCode = 255;

} // namespace

QDateTime Now() {
    const QDateTime now = platform::CurrentClock().Now();
    return now.addMSecs(-now.time().msec());
}

QDateTime WholeMinute(const QDateTime& time) {
    const QTime t = time.time();
    return QDateTime(time.date(), QTime(t.hour(), t.minute()));
}

QDateTime EarliestDelayedStart(const QDateTime& now) {
    return WholeMinute(now.addSecs(kLeastLeadSeconds));
}

bool LacksLead(const QDateTime& start, const QDateTime& now) {
    // Exactly 120 seconds ahead is enough; 119 is not.
    return start.addSecs(-kLeastLeadSeconds) < now;
}

QDateTime CheckedStart(const QDateTime& start, const QDateTime& now) {
    if (LacksLead(start, now))
        return EarliestDelayedStart(now);
    // Cutting to the minute moves the time back, so the result stays within the longest delay.
    if (now.secsTo(start) > kLongestDelaySeconds)
        return WholeMinute(now.addSecs(kLongestDelaySeconds));
    return start;
}

int IntervalSeconds(const QTime& interval) {
    return interval.hour() * 3600 + interval.minute() * 60 + interval.second();
}

std::optional<QTime> RaisedInterval(const QTime& interval, const IntervalFloor& floor) {
    QTime raised = interval;
    if (IntervalSeconds(raised) < kLeastIntervalSeconds)
        raised = QTime(0, 0, kLeastIntervalSeconds);
    const bool supplied = floor.oneLogger && (floor.version == LoggerType::V81 || floor.version == LoggerType::V82) &&
                          floor.sensorSupply >= kLowestSupplyCode && floor.sensorSupply <= kHighestSupplyCode;
    // Runs after the one-second minimum, on its result: with supply code 5, 0 s becomes 1 s and
    // then 6 s, while 6 s stands.
    if (supplied && IntervalSeconds(raised) <= floor.sensorSupply + 1)
        raised = QTime(0, 0).addSecs(floor.sensorSupply + 1);
    if (raised == interval)
        return std::nullopt;
    return raised;
}

} // namespace start_rules
