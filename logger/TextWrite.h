#pragma once

#include <cstdint>

class clsLogger;

namespace logger {

// Writes the record's free text (ChargeText, one Windows-1252 byte a
// character) into the connected logger's memory from 0x30, in blocks of eight
// bytes: the last one filled up with 0xFF, and a block of eight 0xFF after a
// text that fills its last block. False when a block got no answer; the
// blocks after it are not sent. A text whose blocks would reach the sample
// area at 0x400 is refused before anything is written.
bool WriteText(clsLogger& Logger, int16_t Index);

} // namespace logger
