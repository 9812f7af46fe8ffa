/*
 * Computes the CRC bit by bit, without a table, and stamps it into frames that already reserve two
 * bytes for it.
 */
#include "FrameCrc.h"

namespace irda {

uint16_t Crc16(std::string_view Data) {
    constexpr uint16_t kPolynomial = 0x1021;
    uint16_t crc = 0;
    for (char byte : Data) {
        // A lone byte 0x01 becomes 0x0100, seven shifts make it 0x8000, and the eighth carries out
        // and leaves 0x1021.
        crc ^= static_cast<uint16_t>(static_cast<uint8_t>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>(crc << 1 ^ kPolynomial)
                                 : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

void AppendCrc(std::string& Frame) {
    // A shorter frame has no room, and size() - 2 would wrap round.
    if (Frame.size() < 2)
        return;
    const uint16_t crc = Crc16(std::string_view(Frame).substr(0, Frame.size() - 2));
    Frame[Frame.size() - 2] = static_cast<char>(crc >> 8);
    Frame[Frame.size() - 1] = static_cast<char>(crc & 0xFF);
}

} // namespace irda
