#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a logger type lays out its memory dump: fixed-length blocks of 8 memory
// bytes each, ending in their CRC, and where its samples begin and end.
namespace sim {

constexpr std::size_t kBlockPayload = 8;

// 10, 12 or 15 bytes by type code.
std::size_t BlockLength(float TypeCode);
// 1-based position of the first sample in the memory image.
std::size_t DataStart(float TypeCode);

// The block that carries the 8 memory bytes from Address.
std::string EncodeBlock(float TypeCode, std::string_view IdBytes, std::size_t Address,
                        std::string_view Payload);

// The address of the end-of-data marker in Memory, found as the program finds
// it: the whole marker, or its first byte alone in the one-byte half-degree
// forms; type 9.0 at its first erased record (the memory size when there is
// none: full).
std::size_t FindEndOfData(float TypeCode, std::string_view Memory, uint8_t EndMarkerByte);

// The dump: blocks from address 0 through the block that holds the end
// marker's second byte, or every block of a full memory;
// BlocksAfterMarker more where the logger sends on past its data.
std::vector<std::string> DumpBlocks(float TypeCode, std::string_view IdBytes, std::string_view Memory,
                                    std::size_t EndOfData, std::size_t BlocksAfterMarker = 0);

} // namespace sim
