#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <compare>

// A date and time as the original kept it: days since 30 December 1899, the
// fraction the time of day. Before that day the integer part counts back while
// the fraction still counts forward (-1.25 is 29 December 1899, 06:00).
// This is the only date representation in records and files.
class OleDate {
public:
    static constexpr double SecondsPerDay = 86400.0;

    constexpr OleDate() = default;
    constexpr explicit OleDate(double days) : days_(days) {}

    constexpr double Value() const { return days_; }

    static OleDate FromDateTime(const QDate& date, const QTime& time);
    static OleDate FromDateTime(const QDateTime& dateTime) {
        return FromDateTime(dateTime.date(), dateTime.time());
    }
    // A time value: a duration added to time zero (90 seconds are 00:01:30).
    static OleDate FromSeconds(double seconds) { return OleDate(seconds / SecondsPerDay); }

    QDate Date() const;
    QTime Time() const; // to the millisecond
    QDateTime ToDateTime() const { return QDateTime(Date(), Time()); }

    friend constexpr auto operator<=>(OleDate, OleDate) = default;

private:
    double days_ = 0.0;
};
