#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <vector>

// The free texts of a logger as its record keeps them: the field texts in
// order, joined by TAB, written into the logger with 255 as end mark.
namespace charge_text {

constexpr qsizetype LongestJoinedText = 950; // without the end mark
constexpr QChar EndMark = QChar(0xFF);

// A field holds no separator, line end or end mark, and nothing the
// logger's code page cannot carry.
bool FieldTakes(QChar c);
QString FieldCharacters(const QString& text);

// The record's text split into the fields: part j into field j, cut to the
// field's length (0: no limit); extra parts are dropped, fields without a
// part stay empty.
std::vector<QString> FieldTexts(const QString& chargeText, const std::vector<int32_t>& maxLengths);

// The field texts trimmed of blanks and joined by TAB.
QString JoinedText(const std::vector<QString>& fieldTexts);

} // namespace charge_text
