/*
 * Converts between the day count and Qt's date and time. Date and Time both read through Split, so
 * a time that rounds up to midnight moves the date as well.
 */
#include "OleDate.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86'400'000;

struct DayAndTime {
    qint64 day;
    qint64 ms;
};

DayAndTime Split(double days) {
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    auto day = static_cast<qint64>(whole);
    // 1.9999999999 rounds to 86400000 ms, which is no valid time of day; it becomes day 2, 0 ms.
    if (ms >= kMsPerDay) { // rounding carried into the next day
        ms -= kMsPerDay;
        day += days < 0 ? -1 : 1;
    }
    return {day, ms};
}

} // namespace

OleDate OleDate::FromDateTime(const QDate& date, const QTime& time) {
    const qint64 day = kEpoch.daysTo(date);
    const double fraction =
        time.isValid() ? time.msecsSinceStartOfDay() / static_cast<double>(kMsPerDay) : 0.0;
    return OleDate(day < 0 ? day - fraction : day + fraction);
}

QDate OleDate::Date() const {
    return kEpoch.addDays(Split(days_).day);
}

QTime OleDate::Time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(Split(days_).ms));
}
