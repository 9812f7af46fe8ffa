#pragma once

#include <QString>

#include <cstdint>

// The control's own string table: German texts under 101.., English under 10101..
// (the control's `language` property is the base, 100 or 10100); 1 is the
// user type name of the library's control, alike in both languages.
namespace graph {

constexpr int32_t GermanBase = 100;
constexpr int32_t EnglishBase = 10100;

// "" for an id the table lacks.
QString GraphString(int32_t id);

// The values table's column titles in the control's language (the base 100 or 10100).
struct TableTitles {
    QString date, time, values;
};
TableTitles TableTitlesFor(int32_t language);

} // namespace graph
