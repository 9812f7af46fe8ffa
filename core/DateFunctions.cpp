/*
 * Builds dates from raw logger fields and derives the regional date and time format by formatting
 * known sample values and reading the result back. Both functions answer bad input through their
 * reference parameters: a marker year for the one, a fixed default format for the other.
 */
#include "DateFunctions.h"

#include "core/LocaleService.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTwoDigitYearPivot = 30; // 0..29 are 2000..2029, 30..99 are 1930..1999

// The first character that is no digit, or nothing.
QString FirstNonDigit(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit())
            return QString(c);
    return {};
}

} // namespace

OleDate DateFromRecord(DateTimeRecord& Parts) {
    int year = Parts.Year;
    // 29 becomes 2029 and 30 becomes 1930. A negative year is left alone here and rejected by the
    // range check below. The shifted year stays local, so Parts keeps its short form on success.
    if (year >= 0 && year < 100)
        year += year < kTwoDigitYearPivot ? 2000 : 1900;
    const QDate date(year, Parts.Month, Parts.Day);
    const QTime time(Parts.Hour, Parts.Minute, Parts.Second);
    if (year < 100 || year > 9999 || !date.isValid() || !time.isValid()) {
        Parts.Year = BadDateYear;
        return OleDate();
    }
    return OleDate::FromDateTime(date, time);
}

void DetectDateFormat(QString& DateSep, QString& DatePattern, QString& TimeSep) {
    // Day 12, month 2 and year 2000 differ as numbers, so each part of the text shows which field
    // it is: "12/02/2000" gives dd/MM/yyyy.
    const QString date = LocaleService::ShortDateText(QDate(2000, 2, 12));
    const QString separator = FirstNonDigit(date);
    QString pattern = DatePattern;
    bool numeric = !separator.isEmpty();
    for (const QString& part : date.split(separator)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        numeric = numeric && ok;
        // 0 stands for a year written as "00". A part that is no number also converts to 0, but it
        // has cleared numeric, so the pattern is discarded in the end.
        const QString piece = value == 12                     ? u"dd"_s
                              : value == 2                    ? u"MM"_s
                              : (value == 2000 || value == 0) ? u"yyyy"_s
                                                              : QString();
        if (piece.isEmpty())
            continue;
        if (!pattern.isEmpty())
            pattern += separator;
        pattern += piece;
    }
    const bool complete = pattern.contains(u"dd") && pattern.contains(u"MM") && pattern.contains(u"yyyy");
    if (numeric && complete) {
        DateSep = separator;
        DatePattern = pattern;
    } else {
        DateSep = u"."_s;
        DatePattern = u"dd.MM.yyyy"_s;
    }
    const QString timeSep = FirstNonDigit(LocaleService::LongTimeText(QTime(10, 11, 12)));
    TimeSep = timeSep.isEmpty() ? u":"_s : timeSep;
}
