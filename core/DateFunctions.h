#pragma once

#include "core/OleDate.h"

#include <QString>

#include <cstdint>

// The date and time fields that the converters take from a logger's memory, in
// the order of the Windows SYSTEMTIME structure.
struct DateTimeRecord {
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t DayOfWeek = 0;
    int16_t Day = 0;
    int16_t Hour = 0;
    int16_t Minute = 0;
    int16_t Second = 0;
    int16_t Milliseconds = 0;
};

// Written into Year by DateFromRecord when the fields make no date. Every caller
// tests for it, so a bad logger date never passes as a date.
constexpr int16_t BadDateYear = -10000;

// The date and time of the fields. When they make no date (30 February, hour
// 24, a year out of range) the result is 0 and Year := BadDateYear. A Year
// below 100 counts from 1930 to 2029.
OleDate DateFromRecord(DateTimeRecord& Parts);

// The regional date separator, short-date pattern (appended to DatePattern,
// which the caller passes empty) and time separator, from the short date of
// 12 February 2000 and the long time of 10:11:12. Falls back to ".",
// "dd.MM.yyyy" and ":" where the regional texts cannot be read.
void DetectDateFormat(QString& DateSep, QString& DatePattern, QString& TimeSep);
