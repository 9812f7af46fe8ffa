/*
 * Requests the status reply and decodes its fixed byte positions into the logger's record.
 * ReadStatus sends the command, Apply settles state, flag and interval, and SetChannels then reads
 * the channel bits in the way the logger type calls for. The record's LoggerVersion must therefore
 * be set beforehand. A false result does not mean an untouched record, since fields are written as
 * decoding proceeds.
 */
#include "StatusRead.h"

#include "LoggerBytes.h"
#include "comm/CommandTable.h"
#include "comm/clsCommun.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"

#include <exception>

namespace logger {
namespace {

constexpr std::size_t kCurrentOffset = 4;
constexpr std::size_t kSwitchedOffOffset = 10;
constexpr std::size_t kIntervalOffset = 13;
constexpr std::size_t kFlagsOffset = 17;
constexpr uint8_t kErased = 0xFF;
constexpr uint32_t kErasedInterval = 1;
constexpr uint8_t kStatusFlagBit = 0x08;
constexpr uint8_t kFirstChannelBit = 0x02;
constexpr uint8_t kSecondChannelBit = 0x04;

// The comparison is exact, so a computed or rounded type code would not match.
bool IsOneOf(float code, std::initializer_list<float> codes) {
    for (const float c : codes)
        if (c == code)
            return true;
    return false;
}

// 5.1 and its kin: a channel bit set means that channel is off.
void ChannelsByClearBits(LoggerRecord& r, uint8_t f) {
    // The order matters, as the last test overrides the first two: 0x04 gives 1, 0x02 gives 2 and
    // 0x00 gives 3. With both bits set no test applies and the record keeps its value.
    if ((f & kFirstChannelBit) == 0)
        r.ChannelSet = 1;
    if ((f & kSecondChannelBit) == 0)
        r.ChannelSet = 2;
    if ((f & (kFirstChannelBit | kSecondChannelBit)) == 0)
        r.ChannelSet = 3;
}

void SetChannels(LoggerRecord& r, std::string_view status) {
    const uint8_t f = ByteAt(status, kFlagsOffset);
    const float type = r.LoggerVersion;
    if (IsOneOf(type, {LoggerType::V45, LoggerType::V83, LoggerType::V91})) {
        r.ChannelSet = 3;
    } else if (IsOneOf(type, {LoggerType::V51, LoggerType::V52, LoggerType::V53, LoggerType::V62})) {
        ChannelsByClearBits(r, f);
        if (type != LoggerType::V51 && (f & kStatusFlagBit) != 0)
            r.StatusFlags[0] = kTrue;
        if (type == LoggerType::V53)
            r.Current = Signed32At(status, kCurrentOffset);
    } else if (type == LoggerType::V61) {
        // A set bit selects the other channel here: 0x02 gives 2 and 0x04 gives 1. With both set
        // the later test wins and gives 1.
        if ((f & kFirstChannelBit) != 0)
            r.ChannelSet = 2;
        if ((f & kSecondChannelBit) != 0)
            r.ChannelSet = 1;
        if ((f & (kFirstChannelBit | kSecondChannelBit)) == 0)
            r.ChannelSet = 3;
    } else {
        r.ChannelSet = 0;
    }
}

bool Apply(int16_t Index, std::string_view status) {
    LoggerRecord& r = RecordAt(Index);
    // Three erased bytes mark a switched-off logger, whose memory level is then not evaluated.
    if (BytesAt(status, kSwitchedOffOffset, 3) == "\xFF\xFF\xFF") {
        r.State = LoggerState::StateSwitchedOff;
    } else {
        SetMemoryLevel(Index, std::string(status));
        // A logger with memory in use keeps the state it had.
        if (r.MemoryUsed == 0)
            r.State = LoggerState::StateNoProgram;
    }
    if ((ByteAt(status, kFlagsOffset) & kStatusFlagBit) == 0) {
        // A clear bit resets the first flag alone, while a set bit rewrites all three.
        r.StatusFlags[0] = 0;
    } else {
        r.StatusFlags = {kTrue, 0, 0};
    }
    const std::optional<uint32_t> seconds = StatusInterval(status, r.LoggerVersion);
    // State and flags are already updated at this point; interval, colour and channels keep their
    // old values.
    if (!seconds)
        return false;
    r.SampleInterval = OleDate::FromSeconds(*seconds);
    r.StatusColor = LoggerColor::WindowText;
    SetChannels(r, status);
    return true;
}

} // namespace

// Each byte is stored as the start encodes it: the high byte plus one, the
// middle byte plus one modulo 256, the low byte as it is (type 3.0: two bytes,
// the high one plus one). Erased bytes mean one second.
std::optional<uint32_t> StatusInterval(std::string_view Status, float LoggerVersion) {
    const bool twoBytes = LoggerVersion == LoggerType::V30;
    const std::string_view stored = BytesAt(Status, kIntervalOffset, twoBytes ? 2 : 3);
    if (stored.find_first_not_of(static_cast<char>(kErased)) == std::string_view::npos)
        return kErasedInterval;
    const uint8_t high = static_cast<uint8_t>(stored[0]);
    // The high byte is stored plus one, so zero cannot come from a valid interval.
    if (high == 0)
        return std::nullopt;
    uint32_t seconds = high - 1u;
    if (twoBytes) {
        seconds = seconds << 8 | static_cast<uint8_t>(stored[1]);
    } else {
        // The cast wraps a stored 0 back to 0xFF. Bytes 01 0F 10 give 0x000E10, or 3600 seconds;
        // 01 00 05 give 0x00FF05, or 65285.
        seconds = seconds << 8 | static_cast<uint8_t>(static_cast<uint8_t>(stored[1]) - 1u);
        seconds = seconds << 8 | static_cast<uint8_t>(stored[2]);
    }
    // Bytes 01 01 00 decode to zero, which is no usable interval.
    if (seconds == 0)
        return std::nullopt;
    return seconds;
}

bool ReadStatus(clsCommun& Commun, int16_t Index) {
    try {
        std::string status;
        {
            // The guard covers this one command: the inner braces end it before decoding starts,
            // even when Data throws.
            ShortReadCancel keepCancel;
            status = Commun.Data(RecordAt(Index).LoggerID, comm::Cmd::ReadStatus, kStatusReplyLength, "");
        }
        if (status.empty())
            return false;
        return Apply(Index, status);
    } catch (const std::exception&) {
        return false; // a broken status is a failed read, reported by the caller
    }
}

} // namespace logger
