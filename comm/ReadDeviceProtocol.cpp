/*
 * Builds the request texts for the reading device and takes its replies apart; sending and
 * receiving are left to the caller. Between cuts out what stands between a start and an end line,
 * for lists and data alike. ParseLoggerList turns a list into entries, and BlockCount turns a
 * length into the blocks that DataRequest counts in. Of the data received, FittingReply picks the
 * reply that suits the request, and TakeBlocks then checks its blocks and strips them to their
 * data.
 */
#include "ReadDeviceProtocol.h"

#include "clsCRC.h"
#include "core/MeasurementFileName.h"
#include "core/Mv2Header.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace comm::readdevice {
namespace {

constexpr qsizetype kListFields = 7;
constexpr qsizetype kIdField = 1;
constexpr qsizetype kLengthField = 2;
constexpr qsizetype kTypeField = 3;
constexpr qsizetype kMarkerField = 4;
constexpr qsizetype kListValueField = 6;
constexpr int kHex = 16;
constexpr uint32_t kLargestByte = 0xFF;
constexpr float kTypeScale = 10.0f;
const QString kEmptySlotID = QStringLiteral("000000");

std::string Hex(uint64_t value) {
    return QString::number(value, kHex).toUpper().toStdString();
}

std::optional<uint32_t> HexField(const QString& field) {
    bool ok = false;
    const uint32_t value = field.trimmed().toUInt(&ok, kHex);
    return ok ? std::optional(value) : std::nullopt;
}

// The type code of a list's type field (the code times ten); nothing when it
// gives no type that a measurement file can carry.
std::optional<float> TypeOf(const QString& field) {
    bool ok = false;
    const int tenfold = field.trimmed().toInt(&ok);
    const float code = static_cast<float>(tenfold) / kTypeScale;
    // A field that is no number reads as 0, so ok is tested as well. A field of 52 gives 5.2.
    if (!ok || !MeasurementFile::TypeByteOf(code))
        return std::nullopt;
    return code;
}

// The entry of one list line of seven fields.
ReadDeviceEntry EntryOf(const QStringList& fields) {
    ReadDeviceEntry entry;
    entry.ID = fields[kIdField].trimmed();
    // A new entry starts out as empty, so returning it here marks the slot free.
    if (entry.ID == kEmptySlotID)
        return entry;
    const std::optional<uint32_t> length = HexField(fields[kLengthField]);
    const std::optional<float> type = TypeOf(fields[kTypeField]);
    const std::optional<uint32_t> marker = HexField(fields[kMarkerField]);
    // The ID names the measurement file: anything but six hex digits is refused.
    if (!MeasurementFileName::IsFileNameID(entry.ID) || !length || !type || !marker || *marker > kLargestByte)
        return {};
    // Set only after the checks above, so a refused line can never pass for a data set.
    entry.Empty = false;
    // A length no read can honour stays 0: the data set is listed, never read.
    if (*length <= static_cast<uint32_t>(kLargestDataSet))
        entry.Length = static_cast<int32_t>(*length);
    entry.Version = *type;
    // The marker was checked to be at most 0xFF, so the cast loses nothing.
    entry.EndMarker = std::string(1, static_cast<char>(*marker));
    entry.ListValue = static_cast<int32_t>(HexField(fields[kListValueField]).value_or(0));
    return entry;
}

// What lies after the start line at or after From and before the first CR LF
// that the end line follows; Next is set after that end line.
std::optional<std::string> Between(const std::string& reply, std::string_view startLine,
                                   std::string_view endLine, std::size_t from = 0,
                                   std::size_t* next = nullptr) {
    const std::string start = Line(startLine);
    const std::size_t at = reply.find(start, from);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t body = at + start.size();
    // The CR LF before the end line belongs to the match, so the body comes back without it and a
    // list splits into its lines with no empty one at the end.
    const std::string end = std::string(kLineEnd) + std::string(endLine);
    const std::size_t to = reply.find(end, body);
    if (to == std::string::npos)
        return std::nullopt;
    // Lets the caller go on searching behind this reply.
    if (next)
        *next = to + end.size();
    return reply.substr(body, to - body);
}

} // namespace

std::string Line(std::string_view Text) {
    return std::string(Text) + std::string(kLineEnd);
}

std::string DataRequest(std::size_t Entry, int32_t FirstBlock, int32_t Count) {
    return "GETDATEN " + Hex(Entry) + ',' + Hex(static_cast<uint32_t>(FirstBlock)) + ',' +
           Hex(static_cast<uint32_t>(Count));
}

std::string DeleteRequest(std::size_t Entry) {
    return "DELETEDATEN " + Hex(Entry);
}

std::string DeleteConfirmation(std::size_t Entry) {
    std::string index = Hex(Entry);
    // The confirmation carries two digits where the request has one: entry 3 is asked for as 3 and
    // confirmed as 03.
    if (index.size() < 2)
        index.insert(0, 2 - index.size(), '0');
    return Line("+DELETEDATEN: Bereich [" + index + "] geloescht");
}

int32_t BlockCount(int32_t Length) {
    const int32_t block = static_cast<int32_t>(kBlockData);
    // 300 bytes leave a rest of 44, so 212 are added and 512 / 256 gives 2 blocks. A length of 0
    // gives 1.
    return (Length + (block - Length % block)) / block;
}

ListContent ParseLoggerList(std::string& Reply, EntryTable& Entries, std::size_t& Unreadable) {
    Unreadable = 0;
    const std::optional<std::string> lines = Between(Reply, kListStart, kListEnd);
    if (!lines)
        return ListContent::NotSevenLines;
    // The cut comes before the lines are counted, so a list with another number of lines leaves
    // Entries alone but Reply already cut.
    Reply = *lines;
    // Latin-1 turns each byte into one character, so odd bytes in a reply cannot upset the
    // splitting.
    const QStringList listLines = QString::fromLatin1(Reply).split(QString::fromLatin1(kLineEnd));
    if (listLines.size() != static_cast<qsizetype>(kEntryCount))
        return ListContent::NotSevenLines;
    bool anyData = false;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const QStringList fields = listLines[static_cast<qsizetype>(i)].split(u',');
        if (fields.size() != kListFields) {
            ++Unreadable;
            // Skips anyData too: an entry kept from an earlier list does not count as a data set
            // of this one.
            continue;
        }
        Entries[i] = EntryOf(fields);
        // A refused line comes back as an empty entry without its ID, so the field itself must
        // tell it from a slot that is really free.
        if (Entries[i].Empty && fields[kIdField].trimmed() != kEmptySlotID)
            ++Unreadable;
        anyData = anyData || !Entries[i].Empty;
    }
    return anyData ? ListContent::DataSets : ListContent::NoDataSet;
}

std::optional<std::string> FittingReply(const std::string& Received, int32_t Least, int32_t Most) {
    std::optional<std::string> fitting;
    std::size_t next = 0;
    // Between moves next past each complete reply, also one that is then passed over, so the loop
    // advances every time and ends when no complete reply is left.
    while (std::optional<std::string> blocks = Between(Received, kDataStart, kDataEnd, next, &next)) {
        // With 1 to 10 blocks allowed, 522 bytes are 2 blocks and fit, while 523 leave a remainder
        // and are passed over.
        const std::size_t count = blocks->size() / kBlockLength;
        if (blocks->size() % kBlockLength != 0 || count < static_cast<std::size_t>(Least) ||
            count > static_cast<std::size_t>(Most))
            continue;
        if (fitting && *fitting != *blocks)
            return std::nullopt;
        fitting = std::move(blocks);
    }
    return fitting;
}

bool TakeBlocks(const std::string& Blocks, std::string& Data) {
    if (Blocks.empty())
        return false;
    // Gathered apart, so a bad block late in the reply leaves no half of it in Data.
    std::string collected;
    for (std::size_t at = 0; at < Blocks.size(); at += kBlockLength) {
        const std::string block = Blocks.substr(at, kBlockLength);
        // The last piece may be short, as substr returns just what is left.
        if (block.size() != kBlockLength || !clsCRC().CheckCRC(block))
            return false;
        // Keeps bytes 3 to 258; the two after them are the CRC.
        collected += block.substr(kBlockHeader, kBlockData);
    }
    Data += collected;
    return true;
}

} // namespace comm::readdevice
