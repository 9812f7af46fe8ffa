#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The regional formats of the program come from here only. The program uses the
// system's locale; tests pin German or English.
class LocaleService {
public:
    static QLocale Current();
    static void Pin(const QLocale& locale);
    static void Unpin();

    static QString ShortDateText(const QDate& date);
    // The region's long time format without its time-zone part ("13:04:05",
    // "1:04:05 PM"), as a pattern and as the text of a time.
    static QString LongTimePattern();
    static QString LongTimeText(const QTime& time);
    // The program's TimeFormat ("HH", separator, "nn", separator, "ss", with
    // "nn" the minutes) as a Qt time pattern; other letters stay literal.
    static QString QtTimePattern(const QString& timeFormat);
};

// Pins a locale for the lifetime of the object (tests).
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { LocaleService::Pin(locale); }
    ~ScopedLocale() { LocaleService::Unpin(); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
};
