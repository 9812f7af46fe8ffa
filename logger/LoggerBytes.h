#pragma once

#include "core/LoggerRecord.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class clsCommun;

// What the logger dialogues share: checked access to reply bytes (a short
// reply raises the run-time error a trap reports, never a read past its end),
// the block read of a memory area, and the Cancel rule of short reads.
namespace logger {

// The reply byte of a block read that holds the memory byte at the address read.
constexpr std::size_t kBlockDataOffset = 4;
constexpr std::size_t kBlockDataBytes = 16;
constexpr int16_t kBlockReplyLength = 22;
constexpr int16_t kStatusReplyLength = 22;
constexpr int16_t kIdentityReplyLength = 9;
constexpr uint8_t kBlockReplyCode = 0xCD;
constexpr uint16_t kNameArea = 0x0010;
constexpr std::size_t kNameBytes = 15;
// A Boolean kept as a number.
constexpr int16_t kTrue = -1;

uint8_t ByteAt(std::string_view Bytes, std::size_t Offset);
int16_t Signed16At(std::string_view Bytes, std::size_t Offset);
uint16_t Unsigned16At(std::string_view Bytes, std::size_t Offset);
int32_t Signed32At(std::string_view Bytes, std::size_t Offset);
uint32_t Unsigned32At(std::string_view Bytes, std::size_t Offset);
std::string_view BytesAt(std::string_view Bytes, std::size_t Offset, std::size_t Count);

// The record at Index of the logger table; a run-time error when there is none.
LoggerRecord& RecordAt(int16_t Index);
// Sets an element of CalValues; a run-time error when the array is too short.
void SetCalValue(LoggerRecord& Record, std::size_t Element, double Value);

// CmdReadBlock of the 16 bytes from Address: "" or the whole 22-byte reply.
std::string ReadBlock(clsCommun& Commun, const QString& LoggerID, uint16_t Address);
// ReadBlock whose reply counts only when it is 22 bytes long, its CRC holds
// and it carries the block reply code: "" otherwise. Some routes pass block
// replies on unchecked, and a damaged block would become settings.
std::string ReadCheckedBlock(clsCommun& Commun, const QString& LoggerID, uint16_t Address);
// The 16 memory bytes of a block reply.
std::string_view BlockData(std::string_view Reply);
// The name bytes of a block read at 0x10, without leading and trailing spaces.
QString NameFromBlock(std::string_view Reply);

QString TrimSpaces(const QString& Text);
// "0" for no decimals, else "0." and one "0" per decimal.
QString NumberFormatFor(int32_t Decimals);

// A short read inside a larger operation runs even when Cancel was pressed
// before it, and gives the earlier Cancel back afterwards unless a new one came.
class ShortReadCancel {
public:
    ShortReadCancel();
    ~ShortReadCancel();
    ShortReadCancel(const ShortReadCancel&) = delete;
    ShortReadCancel& operator=(const ShortReadCancel&) = delete;

private:
    bool saved_;
};

} // namespace logger
