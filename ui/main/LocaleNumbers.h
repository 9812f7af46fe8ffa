#pragma once

#include <QString>

#include <optional>

namespace ui {

// Whether a typed text is a number in the regional format, and which: blanks
// around it are ignored; an empty text or a lone sign is none; a decimal
// separator without digits on one side ("15," or ",5") still makes a number,
// so that a decimal can be typed character by character.
std::optional<double> LocaleNumber(const QString& text);

// A number as plain text in the regional format: no group separators, no
// trailing zeros (30 shows as 30, 20.01 as 20.01).
QString PlainNumber(double value);

} // namespace ui
