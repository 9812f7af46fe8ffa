/*
 * Converts between calendar times and OLE day numbers and formats the label texts. Below zero the
 * whole part counts days back while the fraction still runs forward, so -1.25 is 29 Dec 1899,
 * 06:00. Milliseconds enter the number but are rounded away on the way back.
 */
#include "GraphDateTime.h"

#include <cmath>

namespace graph {
namespace {

const QDate kOleEpoch(1899, 12, 30);
constexpr double kFarthestDay = 1e9;

QString FourDigitYear(QString format) {
    // Checked first, since replacing inside "yyyy" would double it to eight letters; "dd.MM.yy"
    // becomes "dd.MM.yyyy".
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString WithoutTimeZone(QString format) {
    // Takes out each t, then the space it leaves: "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(u't');
    return format.trimmed();
}

} // namespace

double OleDateFrom(const QDateTime& dateTime) {
    const double days = static_cast<double>(kOleEpoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / (SecondsPerDay * 1000.0);
    // Before the epoch the fraction still counts forward from the day's start.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DateTimeFromOle(double days) {
    // Far beyond any calendar (or not a number): no date at all.
    if (!(std::fabs(days) < kFarthestDay))
        return {};
    const double whole = std::trunc(days);
    double seconds = std::round(std::fabs(days - whole) * SecondsPerDay);
    qint64 dayNumber = static_cast<qint64>(whole);
    // Rounding can reach 86400, which is no time of day: 1.999999 becomes day 2 at midnight.
    if (seconds >= SecondsPerDay) {
        seconds = 0;
        dayNumber += days < 0 ? -1 : 1;
    }
    return QDateTime(kOleEpoch.addDays(dayNumber), QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

double CurrentOleDate() {
    return OleDateFrom(QDateTime::currentDateTime());
}

QString DateOnlyText(const QDateTime& dateTime, const QLocale& locale) {
    return locale.toString(dateTime.date(), FourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
}

QString TimeOnlyText(const QDateTime& dateTime, const QLocale& locale) {
    return locale.toString(dateTime.time(), WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace graph
