#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The serial line settings text of the original's serial control:
// "baud,parity,data bits,stop bits", for example "9600,n,8,1".
namespace platform {

enum class SerialParity { None, Even, Odd, Mark, Space };

struct SerialLineSettings {
    int32_t baud = 9600;
    SerialParity parity = SerialParity::None;
    int32_t dataBits = 8;
    int32_t stopBits = 1;
};

// nullopt for a text the port cannot carry out: a malformed text, a baud rate
// the serial driver does not offer, data bits outside 5 to 8, stop bits other
// than 1 or 2. Blanks around the fields and the parity letter's case do not matter.
std::optional<SerialLineSettings> ParseSerialSettings(const QString& text);

} // namespace platform
