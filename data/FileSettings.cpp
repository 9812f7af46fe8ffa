/*
 * Decodes the settings block of a memory image into a record's calibration values and, for some
 * types, its decimals, unit and step. Each parser lays a Block over a fixed offset, checks it and
 * then reads fields by their position counted from 1. The check has to come first, because the
 * field readers throw on a block that the image cuts short. A refused block can still leave
 * defaults or part of its fields in the record, so callers must go by the returned flag.
 */
#include "FileSettings.h"

#include "comm/clsCRC.h"
#include "core/Windows1252.h"
#include "data/TextFields.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace FileSettings {

namespace {

constexpr size_t kBlock40 = 0x26;
constexpr size_t kBlock81 = 0x30;
constexpr size_t kBlock90 = 0x20;
constexpr uint8_t kCalibratedMarker = 0xFF;

// The bytes of a block, counted from 1 as the layouts give them. Only a
// whole block whose CRC matches is decoded, so every byte read lies inside it.
class Block {
public:
    // substr throws when the offset lies past the end, hence the test; otherwise it cuts the view
    // at the image's end. length_ keeps the length asked for, so Passes can tell a cut block from
    // a whole one.
    Block(std::string_view image, size_t offset, size_t length)
        : bytes_(offset < image.size() ? image.substr(offset, length) : std::string_view()), length_(length) {
    }

    bool Empty() const { return bytes_.empty(); }
    // The first `length` bytes of the block as a block of their own.
    Block Prefix(size_t length) const { return Block(bytes_, 0, length); }
    // The length is compared first, so the CRC is only taken over a whole block.
    bool Passes() const { return bytes_.size() == length_ && clsCRC().CheckCRC(bytes_); }

    // Positions start at 1; a position of 0 wraps round and makes at() throw, like one past the
    // end.
    uint8_t Byte(size_t n) const { return static_cast<uint8_t>(bytes_.at(n - 1)); }
    uint32_t Unsigned16(size_t n) const { return static_cast<uint32_t>(Byte(n) << 8 | Byte(n + 1)); }
    // The narrowing to 16 bits brings the sign back: FF 9C is read as 65436 and returned as -100.
    int32_t Signed16(size_t n) const { return static_cast<int16_t>(Unsigned16(n)); }
    int32_t Signed32(size_t n) const { return static_cast<int32_t>(Unsigned16(n) << 16 | Unsigned16(n + 2)); }
    // Counts and factors: a vehicle's logger passes 2^31 pulses in its life.
    uint32_t Unsigned32(size_t n) const { return Unsigned16(n) << 16 | Unsigned16(n + 2); }
    // Bytes as text without the spaces around it.
    QString Text(size_t first, size_t count) const {
        return FromWindows1252(WithoutSpaces(bytes_.substr(first - 1, count)));
    }

private:
    std::string_view bytes_;
    size_t length_;
};

// Places the decimal point: 1234 with 2 decimals gives 12.34.
double Scaled(double value, int32_t decimals) {
    return value / std::pow(10.0, decimals);
}

// Number and format are set together so that the display matches the stored decimals.
void SetDecimals(LoggerRecord& record, int32_t decimals) {
    record.Decimals = decimals;
    record.NumberFormat = NumberFormatOf(decimals);
}

// Types 8.1 to 8.3: the scaled sensor input. Long: the 23-byte layout with
// the offset and the dip flag.
bool ScaledInput(LoggerRecord& record, const Block& block, bool long_) {
    constexpr size_t kFlags = 16;
    constexpr uint8_t kDecimalsMask = 0x0F;
    constexpr uint8_t kCalibrated = 0x30;
    // The low four bits are the decimals and bits 0x30 the calibration mark: 0x32 means calibrated
    // with 2 decimals. Decimals and unit are stored even if the mark then refuses the block.
    const uint8_t flags = block.Byte(kFlags);
    SetDecimals(record, flags & kDecimalsMask);
    record.Unit = block.Text(13, 3);
    if ((flags & kCalibrated) != kCalibrated)
        return false;
    // Written by index, so the caller must have sized the vector: four entries for the short
    // layout, six for the long one.
    auto& cal = record.CalValues;
    // Two pairs follow each other, each an unscaled 16-bit number and a signed 32-bit number
    // scaled by the decimals just set.
    cal[0] = block.Unsigned16(1);
    cal[1] = Scaled(block.Signed32(3), record.Decimals);
    cal[2] = block.Unsigned16(7);
    cal[3] = Scaled(block.Signed32(9), record.Decimals);
    if (long_) {
        cal[4] = Scaled(block.Signed32(17), record.Decimals);
        cal[5] = block.Byte(21);
    }
    record.CalStep = 5;
    return true;
}

constexpr size_t kShortScaled = 18;
constexpr size_t kLongScaled = 23;

} // namespace

QString NumberFormatOf(int32_t decimals) {
    return decimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

// A block that fails its check does not refuse the file: both values become 0, the decimals stay
// as they were and the result is true. False only means that the record came without its two
// values.
bool FileSettings_40(LoggerRecord& record, std::string_view image) {
    if (record.CalValues.size() < 2)
        return false;
    const Block block(image, kBlock40, 5);
    if (!block.Passes()) {
        record.CalValues[0] = 0;
        record.CalValues[1] = 0;
        return true;
    }
    constexpr uint8_t kSign = 0x80;
    const uint8_t whole = block.Byte(1);
    // Dividing by 8 and multiplying by 0.03125 makes the second byte a count of 1/256. Bytes 0x81
    // and 0x40 give 1 + 0.25, and the top bit of the first makes it -1.25.
    const double offset = (whole & 0x7F) + block.Byte(2) / 8.0 * 0.03125;
    record.CalValues[1] = block.Byte(2);
    record.CalValues[0] = (whole & kSign) ? -offset : offset;
    SetDecimals(record, block.Byte(3));
    return true;
}

bool PropertyRead_43(LoggerRecord& record, std::string_view image) {
    constexpr size_t kReference = 0x2C;
    constexpr size_t kBlockEnd = 0x30;
    // An image that ends before the block is damaged, like an empty one.
    if (image.size() < kBlockEnd)
        return false;
    const Block block(image, kReference, 4);
    // This block is recognised by its two marker bytes, not by a CRC. Without them the third value
    // is 0 and the file is still accepted; with them 00 E7 gives 23.1.
    const bool marked = block.Byte(3) == 0xF1 && block.Byte(4) == 0x1F;
    record.CalValues = {10.0, 20.0, marked ? block.Signed16(1) / 10.0 : 0.0};
    return true;
}

bool FileSettings_50(LoggerRecord& record, std::string_view image) {
    const Block block(image, kBlock40, 9);
    if (!block.Passes() || block.Byte(7) != kCalibratedMarker)
        return false;
    const double x1 = block.Byte(3) / 2.0;
    const double y1 = block.Byte(4);
    const double x2 = block.Byte(5) / 2.0;
    const double y2 = block.Byte(6);
    // Exact comparison works here because both are whole bytes halved, which a double holds
    // without error.
    if (x1 == x2) // no slope through two points above each other
        return false;
    // Line through both points: (10, 0) and (90, 100) give a slope of 1.25 and an offset of 100 -
    // 90 * 1.25 = -12.5.
    const double slope = (y2 - y1) / (x2 - x1);
    record.CalValues = {slope, y2 - x2 * slope};
    return true;
}

bool FileSettings_61(LoggerRecord& record, std::string_view image) {
    const Block block(image, kBlock40, 7);
    if (!block.Passes() || block.Byte(5) != kCalibratedMarker)
        return false;
    record.CalValues = {static_cast<double>(block.Signed16(1)), static_cast<double>(block.Signed16(3))};
    return true;
}

// The single value exists, as 0, even when the block is refused. 30 D4 is 12500 and gives 1.25.
bool FileSettings_80(LoggerRecord& record, std::string_view image) {
    constexpr double kReferenceScale = 10000.0;
    record.CalValues.assign(1, 0.0);
    const Block block(image, kBlock40, 6);
    if (!block.Passes())
        return false;
    record.CalValues[0] = block.Unsigned16(1) / kReferenceScale;
    return true;
}

bool FileSettings_81(LoggerRecord& record, std::string_view image) {
    record.CalValues.assign(6, 0.0);
    const Block area(image, kBlock81, kLongScaled);
    if (area.Empty())
        return false;
    // Both layouts start at the same offset, so the CRC tells them apart, the short one first. An
    // image that ends after 18 bytes of the block can still pass as short.
    if (const Block short_ = area.Prefix(kShortScaled); short_.Passes())
        return ScaledInput(record, short_, false);
    if (area.Passes())
        return ScaledInput(record, area, true);
    return false;
}

bool FileSettings_82(LoggerRecord& record, std::string_view image) {
    record.CalValues.assign(5, 0.0);
    const Block block(image, kBlock81, kShortScaled);
    return block.Passes() && ScaledInput(record, block, false);
}

// Three refusals leave different traces: no block leaves the record untouched, a failed check
// leaves five zeros and step 4, and a step other than 2 keeps the step and the first two values
// read.
bool FileSettings_90(LoggerRecord& record, std::string_view image) {
    constexpr int32_t kKmStep = 2;
    constexpr double kFactorScale = 1000000.0;
    const Block block(image, kBlock90, 15);
    if (block.Empty())
        return false;
    record.CalValues.assign(5, 0.0);
    record.CalStep = 4;
    if (!block.Passes())
        return false;
    record.CalStep = block.Byte(1);
    record.CalValues[0] = block.Unsigned32(2);
    record.CalValues[1] = block.Unsigned32(6);
    if (record.CalStep != kKmStep)
        return false;
    // Stored in millionths: 500000 gives 0.5. Conv_90 multiplies the pulses by this value and adds
    // the one at index 1.
    record.CalValues[4] = block.Unsigned32(10) / kFactorScale;
    return true;
}

bool FileSettings_93(LoggerRecord& record, std::string_view image) {
    // Defaults go in before the check, so a refused block leaves a factor of 1, no decimals and no
    // unit.
    SetDecimals(record, 0);
    record.Unit.clear();
    record.CalValues = {1.0};
    const Block block(image, kBlock90, 10);
    if (!block.Passes())
        return false;
    SetDecimals(record, block.Byte(5));
    // Needs the decimals set one line earlier: 1250 with 3 decimals gives 1.25.
    record.CalValues[0] = Scaled(block.Unsigned32(1), record.Decimals);
    record.Unit = block.Text(6, 3);
    return true;
}

} // namespace FileSettings
