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
    static QString LongTimeText(const QTime& time);
};

// Pins a locale for the lifetime of the object (tests).
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { LocaleService::Pin(locale); }
    ~ScopedLocale() { LocaleService::Unpin(); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
};
