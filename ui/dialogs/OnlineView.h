#pragma once

#include "core/LoggerRecord.h"

#include <QString>

#include <cstdint>
#include <string_view>

// What the online view shows of each logger type: the build of its value
// label and the value text of a live reply.
namespace online {

struct OnlineType {
    int32_t Caption = 0;    // string id of the type caption; 0: the type code as text
    float ValueHeight = 1000; // twips
    int FontSize = 36;        // points
    int BuildLines = 1;       // placeholder lines while no reply has come
    int TickLines = 1;        // placeholder lines of a tick without a value
    float WindowWidth = 4500; // twips, frame included
    int16_t ReplyLength = 8;  // the whole live reply: ID, reply code, data, CRC
};

// The type's row; a code outside the table gets the one-line types' label.
OnlineType TypeOf(float LoggerVersion);

// "- - -" on each of the lines.
QString Placeholder(int Lines);

// The type caption with the memory size, "TEMP 0.1 (32 kB)".
QString TypeCaption(const LoggerRecord& Record);

// The font size the value label takes once a counter reports it cannot measure.
constexpr int kNotPossibleFontSize = 11;

struct ValueText {
    QString Text;
    bool NotPossible = false; // a counter's FF FF: string 927 in place of the values
};

// The value text of a non-empty live reply, lines joined by line feeds:
// "" for a type without a decoder, the tick's placeholder where the decoder
// has no value (a zero divisor) or a humidity logger reports a missing
// reading. The km logger's decoder keeps its reading in the record.
ValueText OnlineValueText(std::string_view Reply, LoggerRecord& Record);

} // namespace online
