#pragma once

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

namespace dialogs_tests {

// A raw data file: programmed 15.03.24 10:20:30 with a one-minute delay, a
// five-minute interval, start time 02.01.23 03:04:05 at 32 to 37, "Tank", A1B2C3, type 4.1.
std::string Mvl();

// A measurement file of the ID (six hex digits), type 4.1, interval 00:05:00,
// named "Tank"; from 14.05.2024 10:00:00 to 11:30:00 unless given.
std::string Mv2(const QString& id = QStringLiteral("A1B2C3"),
                const QDateTime& first = QDateTime(QDate(2024, 5, 14), QTime(10, 0)),
                const QDateTime& last = QDateTime(QDate(2024, 5, 14), QTime(11, 30)));

std::string With(std::string bytes, std::initializer_list<std::pair<size_t, unsigned char>> changes);

// Writes the bytes as the file and returns its path.
QString WriteFile(const QString& path, const std::string& bytes);

} // namespace dialogs_tests
