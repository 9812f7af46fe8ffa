/*
 * Reads and writes a text kept in a 128-byte area of the logger, 16 bytes per exchange. The text
 * is Windows-1252 and ends at a zero byte. Replies also carry a support byte, which updates
 * InfoSupported in the record and decides whether the transfer goes on.
 */
#include "ExtraInfo.h"

#include "LoggerBytes.h"
#include "comm/CommandTable.h"
#include "comm/clsCommun.h"
#include "core/Conversions.h"
#include "core/Windows1252.h"

namespace logger {
namespace {

constexpr std::size_t kChunkBytes = 16;
constexpr std::size_t kAreaBytes = 128;
constexpr int16_t kReadReplyLength = 23;
constexpr int16_t kWriteReplyLength = 7;
constexpr std::size_t kReplyCodeOffset = 3;
constexpr std::size_t kSupportOffset = 4;
constexpr std::size_t kDataOffset = 5;
constexpr uint8_t kReadReplyCode = 0xCB;
constexpr uint8_t kWriteReplyCode = 0xCA;
constexpr uint8_t kSupported = 0;
constexpr uint8_t kNotSupported = 1;
constexpr char kErased = '\xFF';

std::string OffsetHex(std::size_t offset) {
    return StrToHex(std::string(1, static_cast<char>(offset)));
}

// The support byte of a reply: whether to go on, and what it says of the logger.
bool TakeSupport(LoggerRecord& r, uint8_t support) {
    if (support == kSupported) {
        r.InfoSupported = true;
        return true;
    }
    // Any other value stops the transfer too but leaves InfoSupported unchanged, since it settles
    // nothing about the logger.
    if (support == kNotSupported)
        r.InfoSupported = false;
    return false;
}

} // namespace

QString ReadExtraInfo(clsCommun& Commun, int16_t Index) {
    LoggerRecord& r = RecordAt(Index);
    std::string text;
    for (std::size_t offset = 0; offset < kAreaBytes; offset += kChunkBytes) {
        const std::string reply =
            Commun.Data(r.LoggerID, comm::Cmd::ReadInfo, kReadReplyLength, OffsetHex(offset));
        // Leaving the loop keeps the chunks read so far, so a lost reply gives a shortened text
        // and not an error.
        if (reply.size() != static_cast<std::size_t>(kReadReplyLength) ||
            ByteAt(reply, kReplyCodeOffset) != kReadReplyCode)
            break;
        if (!TakeSupport(r, ByteAt(reply, kSupportOffset)))
            break;
        // FF as the very first byte means an erased area, which holds no text.
        if (offset == 0 && reply[kDataOffset] == kErased)
            return {};
        const std::string chunk = reply.substr(kDataOffset, kChunkBytes);
        const std::size_t end = chunk.find('\0');
        text += chunk.substr(0, end);
        if (end != std::string::npos)
            break;
    }
    return FromWindows1252(text);
}

bool WriteExtraInfo(clsCommun& Commun, int16_t Index, const QString& Text) {
    LoggerRecord& r = RecordAt(Index);
    // The zero byte counts toward the area, which leaves 127 bytes for the text.
    std::string bytes = ToWindows1252(Text) + '\0';
    if (bytes.size() > kAreaBytes)
        return false;
    for (std::size_t p = 0; p < bytes.size(); p += kChunkBytes) {
        std::string chunk = bytes.substr(p, kChunkBytes);
        // Spaces fill the last chunk behind the zero byte, where the reader has already stopped:
        // 20 characters make 21 bytes, so the second chunk gets 11 spaces.
        chunk.resize(kChunkBytes, ' ');
        const std::string reply =
            Commun.Data(r.LoggerID, comm::Cmd::WriteInfo, kWriteReplyLength, StrToHex(chunk) + OffsetHex(p));
        if (reply.size() < static_cast<std::size_t>(kWriteReplyLength) ||
            ByteAt(reply, kReplyCodeOffset) != kWriteReplyCode)
            return false;
        if (!TakeSupport(r, ByteAt(reply, kSupportOffset)))
            return false;
    }
    return true;
}

} // namespace logger
