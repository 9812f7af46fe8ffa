#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text protocol of the reading device: its requests, the lines that frame
// its replies, the list of data sets and the 261-byte data blocks.
namespace comm::readdevice {

// One slot of the device's list of data sets.
struct ReadDeviceEntry {
    QString ID;            // six hex digits; "000000" marks an empty slot
    int32_t Length = 0;    // bytes in the data set; 0 when the list gave none or more than a logger holds
    float Version = 0.0f;  // the data set's logger type code
    std::string EndMarker; // one byte: the data set's end-of-data marker
    int32_t ListValue = 0; // last field of the list line; kept, not used
    bool Empty = true;     // an empty slot, one whose data were deleted, or one no list has named
    QString FileName;      // the measurement file written for the slot
};

constexpr std::size_t kEntryCount = 7;
using EntryTable = std::array<ReadDeviceEntry, kEntryCount>;

constexpr std::size_t kBlockLength = 261; // 3 header bytes, 256 data bytes, CRC
constexpr std::size_t kBlockHeader = 3;
constexpr std::size_t kBlockData = 256;
constexpr int32_t kBlocksPerRequest = 10;
// The largest logger memory (a memory size byte of 255 kB): no data set is longer.
constexpr int32_t kLargestDataSet = 255 * 1024;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kListRequest = "GETLISTE";
// The lines that frame the replies, each sent with CR LF.
constexpr std::string_view kListStart = "+GETLISTE: START";
constexpr std::string_view kListEnd = "+GETLISTE: END";
constexpr std::string_view kDataStart = "+GETDATEN: START";
constexpr std::string_view kDataEnd = "+GETDATEN: END";

// Text followed by CR LF.
std::string Line(std::string_view Text);

// "GETDATEN 0,A,A": entry, first block and block count in hex.
std::string DataRequest(std::size_t Entry, int32_t FirstBlock, int32_t Count);
// "DELETEDATEN 0".
std::string DeleteRequest(std::size_t Entry);
// "+DELETEDATEN: Bereich [00] geloescht" with its CR LF.
std::string DeleteConfirmation(std::size_t Entry);

// Blocks to ask for a data set: one more than its length fills when that is a
// whole number of blocks (512 bytes are asked as 3 blocks).
int32_t BlockCount(int32_t Length);

// What a list reply told.
enum class ListContent { NotSevenLines, NoDataSet, DataSets };

// Fills Entries from a list reply that holds exactly seven list lines; a line
// without seven fields leaves its entry as it was, and a line whose ID, length
// or type cannot be used becomes an empty slot; Unreadable counts both kinds.
// Reply is cut to the lines. A list of any other number of lines changes nothing.
ListContent ParseLoggerList(std::string& Reply, EntryTable& Entries, std::size_t& Unreadable);

// The blocks of the data replies in Received that bring from Least to Most
// whole blocks; a reply of another size answers another request and is passed
// over. Nothing when no such reply is complete, or when two of them differ:
// which one answers the request cannot be told.
std::optional<std::string> FittingReply(const std::string& Received, int32_t Least, int32_t Most);

// Appends the data bytes of the blocks of one reply to Data. False, with Data
// unchanged, when there are none or a block fails its check.
bool TakeBlocks(const std::string& Blocks, std::string& Data);

} // namespace comm::readdevice
