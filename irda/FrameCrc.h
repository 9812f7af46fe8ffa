#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The loggers' frame check, CRC-16/XMODEM (polynomial 0x1021, initial 0), for
// the two frames the libraries build themselves and for TOVRIN's reply check.
// The libraries sit below the logger communication and keep their own copy.
namespace irda {

uint16_t Crc16(std::string_view Data);
// Sets the last two bytes of Frame to the CRC of the bytes before them, high first.
void AppendCrc(std::string& Frame);

} // namespace irda
