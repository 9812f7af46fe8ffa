#pragma once

#include <QDateTime>
#include <QString>

// OLE dates (days since 30 December 1899, the fraction the time of day) and
// their text in the user's locale, as the list controls show and read them.
namespace kertix {

QDateTime DateTimeFromOleDate(double date);
double OleDateFromDateTime(const QDateTime& dateTime);

// The locale's short date, a blank and its long time without a time-zone part;
// the time is left out at midnight, the date when the date part is 0.
QString OleDateText(double date);
// Reads exactly what OleDateText writes; anything else gives 0.
double OleDateFromText(const QString& text);

} // namespace kertix
