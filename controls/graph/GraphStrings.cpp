/*
 * Finds the control's texts by number in one table whose rows hold both languages, so that the id
 * alone decides the language.
 */
#include "GraphStrings.h"

#include "GraphConfiguration.h"

#include <array>

namespace graph {
namespace {

struct Entry {
    int32_t id;
    const char* german;
    const char* english;
};

// 10000, the distance between the languages: the row 101 answers to 101 in German and to 10101 in
// English.
constexpr int32_t kEnglishOffset = EnglishBase - GermanBase;

constexpr std::array<Entry, 12> kTable{{
    {101, "Datum", "Date"},
    {102, "Zeit", "Time"},
    {103, "Werte", "Values"},
    {104, "Typ:", "Type:"},
    {105, "Max", "Max"},
    {106, "Min", "Min"},
    {107, "Zeitraum:", "Timeframe:"},
    {108, "Periode:", "Period:"},
    {109, "Logger:", "Logger:"},
    {110, "Feuchte:", "Humidity:"},
    {111, "Temperatur:", "Temperature:"},
    {200, "Allgemein", "General"},
}};
constexpr int32_t kUserTypeName = 1;

} // namespace

QString GraphString(int32_t id) {
    // Answered from the configuration, not the table. It needs at least one registered class, the
    // control being the first.
    if (id == kUserTypeName) {
        const std::string_view name = ThisConfiguration().classes.front().userTypeName;
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    for (const Entry& e : kTable) {
        if (e.id == id)
            return QString::fromUtf8(e.german);
        if (e.id + kEnglishOffset == id)
            return QString::fromUtf8(e.english);
    }
    return {};
}

// Adds the column's number to the base: 10100 + 2 is 10102, "Time".
TableTitles TableTitlesFor(int32_t language) {
    constexpr int32_t kDateTitle = 1;
    constexpr int32_t kTimeTitle = 2;
    constexpr int32_t kValuesTitle = 3;
    return {GraphString(language + kDateTitle), GraphString(language + kTimeTitle),
            GraphString(language + kValuesTitle)};
}

} // namespace graph
