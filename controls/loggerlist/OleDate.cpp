/*
 * Converts between OLE day numbers, QDateTime and locale text. DayPart and MsOfDay take a number
 * apart and Compose puts one together, while writing and reading text share DateFormat and
 * TimeFormat. Text therefore reads back only under the locale settings it was written with.
 */
#include "OleDate.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kertix {
namespace {

const QDate kOleEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// The date part is whole days from the epoch; the time is the fraction's size,
// also for dates before the epoch.
qint64 DayPart(double date) {
    // Truncates towards zero: -1.25 is day -1, where rounding down would give -2.
    return static_cast<qint64>(std::trunc(date));
}

int MsOfDay(double date) {
    return static_cast<int>(std::llround(std::fabs(date - std::trunc(date)) * kMsPerDay));
}

QString DateFormat() {
    return QLocale().dateFormat(QLocale::ShortFormat);
}

// The long time without its time-zone part.
QString TimeFormat() {
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

// Two-digit years as OLE reads them: 00 to 29 in this century, 30 to 99 in the last.
QDate WithTwoDigitYearWindow(QDate date, const QString& format) {
    // The test for yyyy must come first, because a four-digit format also contains yy.
    if (!date.isValid() || format.contains(QStringLiteral("yyyy")) || !format.contains(QStringLiteral("yy")))
        return date;
    const int twoDigits = date.year() % 100;
    // Replaces whatever century the parser chose: 1924 has the digits 24 and moves by 2000 + 24 -
    // 1924 = 100 years to 2024.
    return date.addYears((twoDigits < 30 ? 2000 : 1900) + twoDigits - date.year());
}

double Compose(QDate date, QTime time) {
    const double days = static_cast<double>(kOleEpoch.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the time is subtracted: 29 December 1899 at 06:00 is -1 - 0.25 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace

QDateTime DateTimeFromOleDate(double date) {
    // A fraction just below 1 can round up to 86400000 ms, which is no valid QTime, so it is held
    // at the last millisecond.
    const QTime time = QTime::fromMSecsSinceStartOfDay(std::min(MsOfDay(date), 86399999));
    return QDateTime(kOleEpoch.addDays(DayPart(date)), time);
}

double OleDateFromDateTime(const QDateTime& dateTime) {
    return Compose(dateTime.date(), dateTime.time());
}

QString OleDateText(double date) {
    const QDateTime dateTime = DateTimeFromOleDate(date);
    const QLocale locale;
    const QString dateText = locale.toString(dateTime.date(), DateFormat());
    const QString timeText = locale.toString(dateTime.time(), TimeFormat());
    if (DayPart(date) == 0)
        return timeText;
    if (MsOfDay(date) == 0)
        return dateText;
    return dateText + QLatin1Char(' ') + timeText;
}

double OleDateFromText(const QString& text) {
    const QLocale locale;
    const QString dateFormat = DateFormat();
    const QString timeFormat = TimeFormat();
    // The fullest form is tried first, then the date alone, then the time alone.
    const QDateTime both = locale.toDateTime(text, dateFormat + QLatin1Char(' ') + timeFormat);
    if (both.isValid())
        return Compose(WithTwoDigitYearWindow(both.date(), dateFormat), both.time());
    const QDate date = WithTwoDigitYearWindow(locale.toDate(text, dateFormat), dateFormat);
    if (date.isValid())
        return Compose(date, QTime(0, 0));
    const QTime time = locale.toTime(text, timeFormat);
    if (time.isValid())
        return Compose(kOleEpoch, time);
    // The same value as midnight on the epoch day, so a caller cannot tell the two apart.
    return 0;
}

} // namespace kertix
