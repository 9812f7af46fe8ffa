/*
 * Turns IDs, codes and parameters into raw frames that end in a CRC, and tests replies against the
 * same CRC. Most builders join their parts as hex text and decode them in one step, so a single
 * bad digit yields no frame; WithCrc then appends the checksum to the raw bytes. The start frame
 * alone reads the clock, and it may change the caller's settings record, which the next build then
 * starts from. Nothing else is kept between calls.
 */
#include "WireFrame.h"

#include "CommandTable.h"
#include "clsCRC.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"

#include <QDateTime>

namespace comm {
namespace {

constexpr std::string_view kSwitchOffBlock = "FFFFFFFFFFFFF0";
constexpr std::string_view kSearchFrame1Body = "\xAA\x55\xAA\xA2";
// The explicit length keeps both zero bytes; as a plain C string the body would end at the first
// one and be empty.
constexpr std::string_view kSearchFrame2Body{"\0\0", 2};
constexpr int kStartMarginSeconds = 2;
constexpr qint64 kDelayModulus = 1 << 24;

std::string WithCrc(std::string body) {
    body += clsCRC().GetCRC(body);
    return body;
}

// The clock's decimal digits are later decoded as hex, so day 31 travels as byte 0x31.
// Milliseconds are cut off first to make the delay count from the second that is sent. With
// StartNow set, every build gives a delay of 2, sent as 010102; a future StartAt instead gives a
// shorter delay at each rebuild.
std::string StartBlockHex(StartSettingsRecord& Start, std::string_view ParamHex) {
    const QDateTime now = platform::CurrentClock().Now();
    const QDateTime present(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    std::string hex = present.toString(QStringLiteral("ddMMyyHHmmss")).toStdString();
    if (Start.SwitchOff)
        return hex + std::string(kSwitchOffBlock);
    QDateTime startAt = Start.StartAt.ToDateTime();
    if (Start.StartNow || startAt <= present) {
        startAt = present.addSecs(kStartMarginSeconds);
        Start.StartAt = OleDate::FromDateTime(startAt);
    }
    hex += CountHex(present.msecsTo(startAt) / 1000);
    hex += Start.IntervalText;
    hex += ParamHex;
    return hex;
}

} // namespace

// Each byte is raised on its own, without a carry: 3600 is 00 0E 10 and becomes 010F10, while
// 65535 is 00 FF FF and becomes 0100FF. Counts from 2^24 on wrap round to zero.
std::string CountHex(int64_t seconds) {
    const int64_t kept = seconds % kDelayModulus;
    std::string hex;
    for (int shift = 16; shift >= 0; shift -= 8) {
        unsigned byte = static_cast<unsigned>((kept >> shift) & 0xFF);
        if (shift > 0)
            byte = (byte + 1) & 0xFF;
        hex += Hex2(byte);
    }
    return hex;
}

std::optional<std::string> BuildFrame(std::string_view LoggerID, uint8_t Code, std::string_view ParamHex) {
    std::optional<std::string> body = HexToStr(std::string(LoggerID) + Hex2(Code) + std::string(ParamHex));
    // Valid hex of another length would still decode, but would shift the code away from the
    // fourth byte, where ReplyCodeOf looks for it in replies.
    if (!body || LoggerID.size() != 2 * kIdBytes)
        return std::nullopt;
    return WithCrc(std::move(*body));
}

std::optional<std::string> BuildSetNameFrame(std::string_view LoggerID, std::string_view Name) {
    std::optional<std::string> head = HexToStr(std::string(LoggerID) + Hex2(CommandCode::SetName));
    if (!head || LoggerID.size() != 2 * kIdBytes)
        return std::nullopt;
    std::string name(Name.substr(0, kNameLength));
    name.resize(kNameLength, ' ');
    return WithCrc(*head + name);
}

std::optional<std::string> BuildStartFrame(std::string_view LoggerID, StartSettingsRecord& Start,
                                           std::string_view ParamHex) {
    return BuildFrame(LoggerID, CommandCode::Start, StartBlockHex(Start, ParamHex));
}

std::optional<std::string> BuildB3Frame(std::string_view LoggerID, const StartSettingsRecord& Start,
                                        bool WithTypeParameters) {
    const bool appended = WithTypeParameters && !Start.SwitchOff;
    return BuildFrame(LoggerID, CommandCode::B3, appended ? std::string_view(Start.TypeParameters) : "");
}

std::optional<std::string> Build5555Frame(std::string_view ParamHex) {
    std::optional<std::string> body = HexToStr("5555" + std::string(ParamHex));
    if (!body)
        return std::nullopt;
    return WithCrc(std::move(*body));
}

std::string BuildBDFrame() {
    return WithCrc(std::string(1, static_cast<char>(CommandCode::BD)));
}

std::string SearchFrame1() {
    return WithCrc(std::string(kSearchFrame1Body));
}

std::string SearchFrame2() {
    return WithCrc(std::string(kSearchFrame2Body));
}

std::string BuildAbortFrame(std::string_view IdBytes) {
    return WithCrc(std::string(IdBytes.substr(0, kIdBytes)) + static_cast<char>(CommandCode::Abort));
}

std::optional<uint8_t> ReplyCodeOf(std::string_view Reply) {
    if (Reply.size() <= kIdBytes)
        return std::nullopt;
    return static_cast<uint8_t>(Reply[kIdBytes]);
}

// The CRC test also ensures at least four bytes, so the ID and code can be read. An IdBytes that
// is empty never matches an echo.
bool ReplyAccepted(const CommandInfo& Command, std::string_view Candidate, std::string_view IdBytes) {
    if (!clsCRC().CheckCRC(Candidate))
        return false;
    switch (Command.Check) {
    case ReplyCheck::ReplyCode:
        return ReplyCodeOf(Candidate) == Command.Reply;
    case ReplyCheck::IdEcho:
        return Candidate.substr(0, kIdBytes) == IdBytes.substr(0, kIdBytes);
    case ReplyCheck::SearchRecords:
    case ReplyCheck::None:
        return true;
    }
    return false;
}

} // namespace comm
