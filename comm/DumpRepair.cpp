/*
 * Walks a dump with two running values, the read position and the address the next block should
 * carry. While the CRC fails the position slides on byte by byte; once it holds, the address
 * decides whether the block is skipped, copied, or copied after fetched ones. RebuiltBlock gives
 * those the dump's layout, so the output keeps one block length.
 */
#include "DumpRepair.h"

#include "clsCRC.h"

namespace comm {
namespace {

constexpr std::size_t kAddressBytes = 2;
constexpr std::size_t kCrcLength = 2;
// Bytes before the payload in the 15-byte layout, which the reader does not use.
constexpr std::size_t kLongBlockLead = 3;
constexpr std::size_t kLongBlockLength = 15;

uint16_t AddressOf(std::string_view Block) {
    const std::size_t at = Block.size() - kCrcLength - kAddressBytes;
    return static_cast<uint16_t>((static_cast<uint8_t>(Block[at]) << 8) |
                                 static_cast<uint8_t>(Block[at + 1]));
}

} // namespace

std::string RebuiltBlock(std::size_t BlockLength, uint16_t Address, std::string_view Payload) {
    // For 15 bytes: 3 zeros, 8 payload, 2 address, 2 CRC; for 12 the zeros fall away.
    std::string block(BlockLength == kLongBlockLength ? kLongBlockLead : 0, '\0');
    block += Payload.substr(0, kBlockPayloadBytes);
    block += static_cast<char>(Address >> 8);
    block += static_cast<char>(Address & 0xFF);
    return block + clsCRC().GetCRC(block);
}

std::string DamageFiller() {
    std::string filler;
    for (int i = 0; i < kDamageFillerRepeats; ++i)
        filler += kDamageFillerPiece;
    return filler;
}

std::string RepairDump(std::string_view Dump, std::size_t BlockLength, const BlockFetcher& Fetch) {
    clsCRC crc;
    std::string output;
    std::size_t p = 0;
    // Wider than the 16-bit addresses, so counting past 0xFFFF does not wrap to 0.
    uint32_t expected = 0; // the address the next block should carry
    bool damaged = false;
    while (p < Dump.size()) {
        const std::string_view block = Dump.substr(p, BlockLength);
        if (!crc.CheckCRC(std::string(block))) {
            // One byte only, as lost or extra bytes can leave the next block starting anywhere.
            ++p;
            damaged = true;
            continue;
        }
        // A short good block at the very end is taken as it stands.
        const uint32_t address = block.size() == BlockLength ? AddressOf(block) : kNoBlockAddress;
        if (address != kNoBlockAddress && address < expected) {
            // Sent twice: keeping it would shift every later payload.
            p += BlockLength;
            damaged = false;
            continue;
        }
        if (address != kNoBlockAddress) {
            // With 8 expected and a block at 24, this fetches 8 and 16, then stops at 24.
            for (; expected + kBlockPayloadBytes <= address; expected += kBlockPayloadBytes) {
                const std::optional<std::string> payload = Fetch(static_cast<uint16_t>(expected));
                if (!payload || payload->size() < kBlockPayloadBytes)
                    return output + DamageFiller();
                output += RebuiltBlock(BlockLength, static_cast<uint16_t>(expected), *payload);
            }
        }
        output += block;
        p += BlockLength;
        expected += kBlockPayloadBytes;
        damaged = false;
    }
    // Only damage after the last good block still counts here.
    return damaged ? output + DamageFiller() : output;
}

} // namespace comm
