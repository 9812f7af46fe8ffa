/*
 * Turns raw reply strings into numbers, names and memory blocks, and guards access to the shared
 * logger table. The number readers all come down to BytesAt, whose bounds check throws instead of
 * reading past the end, and they take the high byte first. A block travels from ReadBlock through
 * ReadCheckedBlock to BlockData, which cuts the 16 memory bytes out of the reply for NameFromBlock
 * and the settings reads.
 */
#include "LoggerBytes.h"

#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "comm/clsCommun.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/Windows1252.h"

namespace logger {
namespace {

[[noreturn]] void OutOfRange() {
    throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
}

// Counts within the 16 bytes that BlockData returns, not within the whole reply.
constexpr std::size_t kNameAddressInBlock = 0;

} // namespace

std::string_view BytesAt(std::string_view Bytes, std::size_t Offset, std::size_t Count) {
    // The subtraction runs only once Offset is known to fit, so no sum can wrap. With 22 bytes,
    // Offset 20 and Count 4, 22 - 20 = 2 is less than 4 and the call throws.
    if (Offset > Bytes.size() || Bytes.size() - Offset < Count)
        OutOfRange();
    return Bytes.substr(Offset, Count);
}

uint8_t ByteAt(std::string_view Bytes, std::size_t Offset) {
    return static_cast<uint8_t>(BytesAt(Bytes, Offset, 1)[0]);
}

int16_t Signed16At(std::string_view Bytes, std::size_t Offset) {
    return static_cast<int16_t>(Unsigned16At(Bytes, Offset));
}

uint16_t Unsigned16At(std::string_view Bytes, std::size_t Offset) {
    return static_cast<uint16_t>(ByteAt(Bytes, Offset) << 8 | ByteAt(Bytes, Offset + 1));
}

int32_t Signed32At(std::string_view Bytes, std::size_t Offset) {
    uint32_t value = 0;
    // Without the cast to uint8_t a byte of 0x80 or more could be sign-extended and overwrite the
    // bytes already shifted in. FF FF FF FE gives -2.
    for (const char byte : BytesAt(Bytes, Offset, 4))
        value = value << 8 | static_cast<uint8_t>(byte);
    return static_cast<int32_t>(value);
}

uint32_t Unsigned32At(std::string_view Bytes, std::size_t Offset) {
    return static_cast<uint32_t>(Signed32At(Bytes, Offset));
}

LoggerRecord& RecordAt(int16_t Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= modGlobal.Loggers.size())
        OutOfRange();
    return modGlobal.Loggers[static_cast<std::size_t>(Index)];
}

void SetCalValue(LoggerRecord& Record, std::size_t Element, double Value) {
    if (Element >= Record.CalValues.size())
        OutOfRange();
    Record.CalValues[Element] = Value;
}

std::string ReadBlock(clsCommun& Commun, const QString& LoggerID, uint16_t Address) {
    return Commun.Data(LoggerID, comm::Cmd::ReadBlock, kBlockReplyLength, Hex4(Address));
}

std::string ReadCheckedBlock(clsCommun& Commun, const QString& LoggerID, uint16_t Address) {
    std::string reply = ReadBlock(Commun, LoggerID, Address);
    const comm::CommandInfo* command = comm::FindCommand(comm::Cmd::ReadBlock);
    if (reply.size() != static_cast<std::size_t>(kBlockReplyLength) ||
        !comm::ReplyAccepted(*command, reply, {}))
        return {};
    return reply;
}

std::string_view BlockData(std::string_view Reply) {
    return BytesAt(Reply, kBlockDataOffset, kBlockDataBytes);
}

QString NameFromBlock(std::string_view Reply) {
    return TrimSpaces(FromWindows1252(BytesAt(BlockData(Reply), kNameAddressInBlock, kNameBytes)));
}

QString TrimSpaces(const QString& Text) {
    qsizetype first = 0;
    qsizetype end = Text.size();
    // Only the space character is cut; tabs stay. In a text of nothing but spaces, first meets end
    // and the result is empty.
    while (first < end && Text.at(first) == u' ')
        ++first;
    while (end > first && Text.at(end - 1) == u' ')
        --end;
    return Text.mid(first, end - first);
}

QString NumberFormatFor(int32_t Decimals) {
    if (Decimals <= 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(Decimals, u'0');
}

ShortReadCancel::ShortReadCancel() : saved_(modGlobal.CancelFlag) {
    modGlobal.CancelFlag = false;
}

ShortReadCancel::~ShortReadCancel() {
    if (!modGlobal.CancelFlag)
        modGlobal.CancelFlag = saved_;
}

} // namespace logger
