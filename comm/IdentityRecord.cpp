/*
 * Converts between the bytes of a logger's identity and their fields, and holds the rules for ID
 * bytes and type codes. Parse and Encode keep to the same byte order, so a change to one needs the
 * same change in the other. Encode appends the CRC; Parse does not look at it.
 */
#include "IdentityRecord.h"

#include "CommandTable.h"
#include "clsCRC.h"
#include "core/Conversions.h"
#include "core/Rounding.h"

namespace comm {
namespace {

constexpr std::size_t kMemorySizeOffset = 3;
constexpr std::size_t kTypeOffset = 4;
constexpr std::size_t kEndMarkerOffset = 5;
constexpr std::size_t kStateOffset = 6;
constexpr uint8_t kLowestLoggerIdByte = 0x70;
constexpr uint8_t kHighestLoggerIdByte = 0x90;
constexpr uint8_t kReadingDeviceIdByte = 0xF0;

uint8_t ByteAt(std::string_view bytes, std::size_t offset) {
    return static_cast<uint8_t>(bytes[offset]);
}

} // namespace

std::optional<IdentityRecord> IdentityRecord::Parse(std::string_view Bytes) {
    // ByteAt does not check its offset, so this test must come first.
    if (Bytes.size() < kIdentityBytesWithoutCrc)
        return std::nullopt;
    IdentityRecord record;
    record.LoggerID = StrToHex(Bytes.substr(0, kIdBytes));
    record.MemorySize = ByteAt(Bytes, kMemorySizeOffset);
    record.TypeByte = ByteAt(Bytes, kTypeOffset);
    record.EndMarkerByte = ByteAt(Bytes, kEndMarkerOffset);
    record.StateByte = ByteAt(Bytes, kStateOffset);
    return record;
}

float IdentityRecord::TypeCode() const {
    return TypeCodeFromByte(TypeByte);
}

std::string IdentityRecord::EndMarker() const {
    return std::string(2, static_cast<char>(EndMarkerByte));
}

std::string IdentityRecord::Encode() const {
    std::string bytes = HexToStr(LoggerID).value_or(std::string());
    // Keeps the ID at its fixed width, so the fields behind it stay at their offsets; an ID that
    // gives no bytes becomes zeros.
    bytes.resize(kIdBytes, '\0');
    bytes += static_cast<char>(MemorySize);
    bytes += static_cast<char>(TypeByte);
    bytes += static_cast<char>(EndMarkerByte);
    bytes += static_cast<char>(StateByte);
    return bytes + clsCRC().GetCRC(bytes);
}

bool SearchAcceptsFirstIdByte(uint8_t FirstIdByte, bool Rs485Adapter) {
    if (FirstIdByte >= kLowestLoggerIdByte && FirstIdByte <= kHighestLoggerIdByte)
        return true;
    return !Rs485Adapter && FirstIdByte == kReadingDeviceIdByte;
}

float TypeCodeFromByte(uint8_t TypeByte) {
    const int high = TypeByte >> 4;
    const int low = TypeByte & 0x0F;
    if (high <= 9 && low <= 9)
        return static_cast<float>(high * 10 + low) / 10.0f;
    // 0x3C has a low digit of 12, so its value 60 gives 6.0.
    return static_cast<float>(TypeByte) / 10.0f;
}

uint8_t TypeByteFromCode(float TypeCode) {
    // As a float 5.2 lies just below 5.2, and truncating 51.99 would give 51 instead of 52.
    const int tenfold = static_cast<int>(RoundHalfToEven(static_cast<double>(TypeCode) * 10.0));
    // 52 becomes 0x52, digit by digit; 240 is past the range and goes out as its value, 0xF0.
    if (tenfold >= 0 && tenfold <= 99)
        return static_cast<uint8_t>((tenfold / 10) << 4 | (tenfold % 10));
    return static_cast<uint8_t>(tenfold & 0xFF);
}

} // namespace comm
