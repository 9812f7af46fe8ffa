/*
 * Formats dates and times by one locale, the pinned one if there is one and otherwise the
 * system's, looked up again on each call. The pin is shared by the whole process.
 */
#include "LocaleService.h"

#include <optional>

namespace {

std::optional<QLocale>& Pinned() {
    static std::optional<QLocale> pinned;
    return pinned;
}

} // namespace

QLocale LocaleService::Current() {
    return Pinned().value_or(QLocale::system());
}

void LocaleService::Pin(const QLocale& locale) {
    Pinned() = locale;
}

void LocaleService::Unpin() {
    Pinned().reset();
}

QString LocaleService::ShortDateText(const QDate& date) {
    return Current().toString(date, QLocale::ShortFormat);
}

QString LocaleService::LongTimePattern() {
    const QString pattern = Current().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        // A quoted "t" is literal text and stays. Dropping the zone from "HH:mm:ss t" leaves a
        // trailing space, which simplified removes.
        if (quoted || c != u't')
            kept += c;
    }
    return kept.simplified();
}

QString LocaleService::LongTimeText(const QTime& time) {
    return Current().toString(time, LongTimePattern());
}

// "HH:nn:ss" becomes "HH:mm:ss" and "HHhnn" becomes "HH'h'mm". A quote mark is doubled inside its
// own quotes, as Qt requires for a literal one.
QString LocaleService::QtTimePattern(const QString& timeFormat) {
    QString pattern;
    for (qsizetype i = 0; i < timeFormat.size(); ++i) {
        const QChar c = timeFormat[i];
        if (c == u'n')
            pattern += u'm';
        else if (c == u'H' || c == u's')
            pattern += c;
        else if (c.isLetter() || c == u'\'')
            pattern += u'\'' + QString(c == u'\'' ? QStringLiteral("''") : QString(c)) + u'\'';
        else
            pattern += c;
    }
    return pattern;
}
