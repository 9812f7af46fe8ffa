#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The frame check of the loggers: CRC-16/XMODEM (polynomial 0x1021, initial 0,
// no reflection, no final XOR), two bytes high first after the data. Used by
// frames, dump blocks and file blocks.
class clsCRC {
public:
    static uint16_t Compute(std::string_view Data);
    // The CRC of Data as two bytes, high first; "" for empty Data.
    std::string GetCRC(std::string_view Data) const;
    // True when Frame is longer than 3 bytes and ends in the CRC of the rest.
    bool CheckCRC(std::string_view Frame) const;
};
