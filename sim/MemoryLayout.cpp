/*
 * Turns a memory image into the blocks a logger type sends. DataStart tells FindEndOfData where to
 * begin searching, the address found tells DumpBlocks how far to go, and EncodeBlock wraps each 8
 * bytes. The functions keep no state.
 */
#include "MemoryLayout.h"

#include "comm/clsCRC.h"
#include "core/EndOfData.h"

#include <algorithm>
#include <initializer_list>

namespace sim {
namespace {

// A logger writes its marker byte twice at the end of its data.
constexpr std::size_t kMarkerBytes = 2;

// Exact comparison works because both sides are float; a code computed in another way could miss
// its entry.
bool IsOneOf(float code, std::initializer_list<float> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

std::size_t BlockLength(float TypeCode) {
    if (TypeCode == 4.2f)
        return 15;
    if (IsOneOf(TypeCode,
                {3.1f, 4.1f, 4.3f, 4.5f, 5.0f, 5.1f, 5.2f, 5.3f, 6.1f, 6.2f, 8.0f, 8.2f, 9.0f, 9.3f}))
        return 12;
    return 10;
}

std::size_t DataStart(float TypeCode) {
    if (TypeCode == 1.5f)
        return 33;
    if (IsOneOf(TypeCode, {4.3f, 6.1f, 9.0f, 9.1f}))
        return 65;
    if (TypeCode == 4.5f)
        return 1025;
    if (IsOneOf(TypeCode, {3.1f, 5.1f, 5.2f, 5.3f, 6.2f, 8.1f, 8.2f, 8.3f, 9.3f}))
        return 81;
    return 49;
}

std::string EncodeBlock(float TypeCode, std::string_view IdBytes, std::size_t Address,
                        std::string_view Payload) {
    const std::size_t length = BlockLength(TypeCode);
    std::string block;
    if (length == 15)
        block += std::string(IdBytes.substr(0, 3)); // bytes the read-out does not use
    block += std::string(Payload.substr(0, kBlockPayload));
    // Fills a short payload up to 8 bytes, like erased memory: 5 bytes get 3 of 0xFF.
    block.resize(block.size() + kBlockPayload - std::min(Payload.size(), kBlockPayload), '\xFF');
    if (length != 10) {
        block += static_cast<char>((Address >> 8) & 0xFF);
        block += static_cast<char>(Address & 0xFF);
    }
    // The CRC also covers the ID and address bytes, where the type has them.
    return block + clsCRC().GetCRC(block);
}

std::size_t FindEndOfData(float TypeCode, std::string_view Memory, uint8_t EndMarkerByte) {
    const std::size_t first = DataStart(TypeCode) - 1;
    if (first >= Memory.size())
        return Memory.size();
    if (TypeCode == 9.0f) { // a pulse count may hold the marker pair: the first erased record ends the data
        constexpr std::size_t kRecordBytes = 12;
        const std::string erased(kRecordBytes, static_cast<char>(EndMarkerByte));
        // Steps by whole records, so erased bytes that straddle two records do not count.
        for (std::size_t at = first; at + kRecordBytes <= Memory.size(); at += kRecordBytes)
            if (Memory.substr(at, kRecordBytes) == erased)
                return at;
        return Memory.size();
    }
    const std::string marker(kMarkerBytes, static_cast<char>(EndMarkerByte));
    // The search skips the header, where marker bytes may occur by chance, so first is added back
    // to the result.
    const std::size_t found = EndOfData::FindMarker(
        Memory.substr(first), EndOfData::MarkerOf(EndOfData::MarkerTestOf(TypeCode, Memory), marker));
    return found == std::string_view::npos ? Memory.size() : first + found;
}

std::vector<std::string> DumpBlocks(float TypeCode, std::string_view IdBytes, std::string_view Memory,
                                    std::size_t EndOfData, std::size_t BlocksAfterMarker) {
    std::size_t last = Memory.size();
    if (EndOfData < Memory.size()) {
        const std::size_t markerEnd = EndOfData + kMarkerBytes;
        // Rounds up to whole blocks: a marker at 100 ends at 102 and needs 13 blocks, while one at
        // 103 spans two blocks, ends at 105 and needs 14.
        const std::size_t markerBlocks = (markerEnd + kBlockPayload - 1) / kBlockPayload + BlocksAfterMarker;
        last = std::min(Memory.size(), markerBlocks * kBlockPayload);
    }
    std::vector<std::string> blocks;
    // At the end of the image substr may give fewer than 8 bytes, which EncodeBlock pads.
    for (std::size_t address = 0; address < last; address += kBlockPayload)
        blocks.push_back(EncodeBlock(TypeCode, IdBytes, address, Memory.substr(address, kBlockPayload)));
    return blocks;
}

} // namespace sim
