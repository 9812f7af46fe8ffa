#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// OLE dates (days since 30 Dec 1899, the fraction the time of day, also below
// zero) and the locale's date-only and time-only texts of the chart labels.
namespace graph {

constexpr double SecondsPerDay = 86400.0;

double OleDateFrom(const QDateTime& dateTime);
// To the nearest second; an invalid date-time beyond a billion days either way.
QDateTime DateTimeFromOle(double days);
double CurrentOleDate();

// The locale's short date with a four-digit year, as the chart labels it.
QString DateOnlyText(const QDateTime& dateTime, const QLocale& locale = QLocale());
// The locale's long time without a time zone.
QString TimeOnlyText(const QDateTime& dateTime, const QLocale& locale = QLocale());

} // namespace graph
