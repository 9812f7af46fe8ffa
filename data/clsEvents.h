#pragma once

#include "core/LoggerRecord.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The names of the event codes of the event loggers, from "Events.txt" in the
// program folder: one entry a line, the code and the name separated by one TAB,
// Windows-1252 text. Every other line (empty, no TAB, more TABs, a code that is
// no number or lies outside the 16-bit range) is skipped, so such lines serve
// as comments. Lines end in CR LF or LF.
class clsEvents {
public:
    static constexpr size_t MaximumRead = 80000; // characters; the rest is ignored

    // Loads the table from the program folder; a missing file gives an empty one.
    clsEvents();
    // Loads the table from the text of such a file.
    explicit clsEvents(std::string_view text);

    // The name of the first entry of Code; "" when there is none.
    QString Name(int16_t Code) const;

    int16_t EventTableCount() const { return static_cast<int16_t>(EventTable.size()); }

private:
    void Load(std::string_view text);

    std::vector<EventRecord> EventTable;
};
