#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The repair of a memory dump read over the IrDA library: good blocks (their
// CRC holds) are kept in order, bytes of no good block are dropped, blocks
// missing between good ones are fetched again and rebuilt in the dump's own
// layout, and a dump that ends in damage gets the filler the reader stops at.
namespace comm {

constexpr std::size_t kBlockPayloadBytes = 8;
constexpr uint16_t kNoBlockAddress = 0xFFFF;
// Blocks below this length carry no address and are not repaired.
constexpr std::size_t kAddressedBlockLength = 12;
constexpr std::string_view kDamageFillerPiece = "ERROR!";
constexpr int kDamageFillerRepeats = 11;

// The 8 memory bytes from Address, or nullopt when they cannot be fetched.
using BlockFetcher = std::function<std::optional<std::string>(uint16_t Address)>;

// A block of BlockLength (12 or 15) carrying Payload from Address, with its CRC.
std::string RebuiltBlock(std::size_t BlockLength, uint16_t Address, std::string_view Payload);

std::string DamageFiller();

std::string RepairDump(std::string_view Dump, std::size_t BlockLength, const BlockFetcher& Fetch);

} // namespace comm
