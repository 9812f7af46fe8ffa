/*
 * Computes a 16-bit CRC, highest bit first, through a table built at compile time. GetCRC sends
 * the high byte first, and CheckCRC recomputes it over all but the last two bytes and compares.
 */
#include "clsCRC.h"

#include <array>

namespace {

constexpr uint16_t kPolynomial = 0x1021;

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Byte 0x01 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth leaves
        // 0x1021.
        uint16_t crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ kPolynomial : crc << 1);
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

} // namespace

uint16_t clsCRC::Compute(std::string_view Data) {
    // Starting from zero, leading zero bytes leave the CRC unchanged.
    uint16_t crc = 0;
    for (char c : Data)
        crc = static_cast<uint16_t>((crc << 8) ^ kTable[((crc >> 8) ^ static_cast<unsigned char>(c)) & 0xFF]);
    return crc;
}

std::string clsCRC::GetCRC(std::string_view Data) const {
    if (Data.empty())
        return {};
    const uint16_t crc = Compute(Data);
    return {static_cast<char>(crc >> 8), static_cast<char>(crc & 0xFF)};
}

bool clsCRC::CheckCRC(std::string_view Frame) const {
    if (Frame.size() <= 3)
        return false;
    return GetCRC(Frame.substr(0, Frame.size() - 2)) == Frame.substr(Frame.size() - 2);
}
