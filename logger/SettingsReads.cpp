/*
 * Reads settings blocks from loggers of types 4.1, 5.0, 6.1 and 8.0 and turns them into
 * calibration values and state of the record at Index. Each reader fetches a block, cuts an area
 * out of the reply and decodes the calibration only after its CRC has matched. A failed check is
 * not a read error: it leaves zeros or marks the record as not calibrated, and the read goes on.
 */
#include "SettingsReads.h"

#include "LoggerBytes.h"
#include "comm/clsCRC.h"
#include "core/ErrorBox.h"

#include <algorithm>
#include <exception>

namespace logger {
namespace {

constexpr uint16_t kArea20 = 0x0020;
constexpr uint16_t kArea26 = 0x0026;
constexpr uint16_t kArea36 = 0x0036;
constexpr std::size_t kReplyCodeOffset = 3;

// Memory bytes From..From+Count of a block read at BlockAddress.
std::string_view Area(std::string_view reply, uint16_t blockAddress, uint16_t from, std::size_t count) {
    // From must not lie below BlockAddress, or the offset becomes negative. For type 4.1, 0x26 in
    // the block read at 0x20 is offset 6.
    return BytesAt(BlockData(reply), from - blockAddress, count);
}

bool CheckedArea(std::string_view area) {
    return clsCRC().CheckCRC(area);
}

// Type 4.1: 0x26 sign and whole degrees, 0x27 fraction, 0x28 decimals, CRC.
constexpr uint16_t kOffset41 = 0x26;
// The area sizes include the CRC bytes at the end, because the check runs over values and CRC
// together: here 3 + 2.
constexpr std::size_t kArea41Bytes = 5;
constexpr uint8_t kSignBit = 0x80;
constexpr double kFractionStep = 0.03125;
constexpr double kFractionDivisor = 8.0;

void ApplyCalibration41(LoggerRecord& r, std::string_view area) {
    const uint8_t whole = ByteAt(area, 0);
    const uint8_t fraction = ByteAt(area, 1);
    // Whole 0x85 with fraction 4 gives 5 + 4 / 8 * 0.03125 = 5.015625. The sign bit applies to the
    // sum, so negating comes last: -5.015625.
    double offset = (whole & ~kSignBit) + fraction / kFractionDivisor * kFractionStep;
    if ((whole & kSignBit) != 0)
        offset = -offset;
    SetCalValue(r, 0, offset);
    SetCalValue(r, 1, fraction);
    r.Decimals = ByteAt(area, 2);
    r.NumberFormat = NumberFormatFor(r.Decimals);
}

// Type 5.0: X1, Y1, X2, Y2 at 0x28 to 0x2B, the step at 0x2C, CRC of 0x26 to 0x2C.
constexpr std::size_t kArea50Bytes = 9;
constexpr std::size_t kPoints50 = 2;
constexpr std::size_t kStep50 = 6;
constexpr uint8_t kCalibrated = 255;

void ApplyCalibration50(LoggerRecord& r, std::string_view area) {
    const double x1 = ByteAt(area, kPoints50) / 2.0;
    const double y1 = ByteAt(area, kPoints50 + 1);
    const double x2 = ByteAt(area, kPoints50 + 2) / 2.0;
    const double y2 = ByteAt(area, kPoints50 + 3);
    // Halves of a byte are exact as doubles, so == is reliable here. ReadSettings_50 catches the
    // exception and returns false with both values still 0.
    if (x1 == x2)
        throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    // The points (10, 30) and (50, 110) give the slope 80 / 40 = 2 and the offset 110 - 50 * 2 =
    // 10.
    const double slope = (y2 - y1) / (x2 - x1);
    SetCalValue(r, 0, slope);
    SetCalValue(r, 1, y2 - x2 * slope);
}

// Type 6.1: corrections at 0x26 and 0x28, calibrated mark at 0x2A, CRC; levels at 0x36 to 0x3B.
constexpr std::size_t kArea61Bytes = 7;
constexpr std::size_t kMark61 = 4;
constexpr double kLowestLevel = 900;
constexpr double kHighestLevel = 9000;
constexpr std::size_t kCalValues61 = 5;

// Type 8.0: the reference voltage in 0.0001 V at 0x26, CRC of 0x26 to 0x29.
constexpr std::size_t kArea80Bytes = 6;
constexpr double kReferenceUnit = 10000.0;

} // namespace

bool ReadSettings_41(clsCommun& Commun, int16_t Index) {
    bool result = false;
    try {
        LoggerRecord& r = RecordAt(Index);
        const std::string name = ReadBlock(Commun, r.LoggerID, kNameArea);
        if (!name.empty())
            r.LoggerName = NameFromBlock(name);
        const std::string reply = ReadBlock(Commun, r.LoggerID, kArea20);
        const std::string_view area = reply.size() == static_cast<std::size_t>(kBlockReplyLength)
                                          ? Area(reply, kArea20, kOffset41, kArea41Bytes)
                                          : std::string_view(reply);
        if (CheckedArea(area)) {
            ApplyCalibration41(r, area);
        } else {
            // A failed check still counts as a completed read: Decimals and NumberFormat stay as
            // they were and the result is true.
            SetCalValue(r, 0, 0);
            SetCalValue(r, 1, 0);
        }
        result = true;
    } catch (const std::exception&) {
        // The reads of type 4.1 report no error: the result so far stands.
    }
    return result;
}

bool ReadSettings_50(clsCommun& Commun, int16_t Index) {
    ShortReadCancel keepCancel;
    try {
        LoggerRecord& r = RecordAt(Index);
        r.CalValues.assign(2, 0.0);
        const std::string reply = ReadBlock(Commun, r.LoggerID, kArea26);
        if (reply.empty())
            return false;
        const std::string_view area = Area(reply, kArea26, kArea26, kArea50Bytes);
        const uint8_t step = ByteAt(area, kStep50);
        // Both conditions must hold: a good CRC with step 3 still leaves the line at zero and the
        // record not calibrated.
        if (CheckedArea(area) && step == kCalibrated)
            ApplyCalibration50(r, area);
        else
            r.State = LoggerState::StateNotCalibrated;
        // Step 0 is stored as 255, other steps as read, whether or not the check matched.
        r.CalStep = step == 0 ? kCalibrated : step;
        return true;
    } catch (const std::exception&) {
        return false; // equal X points among them: the line has no slope
    }
}

bool ReadSettings_61(clsCommun& Commun, int16_t Index) {
    ShortReadCancel keepCancel;
    LoggerRecord& r = RecordAt(Index);
    r.CalValues.assign(kCalValues61, 0.0);
    const std::string first = ReadBlock(Commun, r.LoggerID, kArea26);
    if (first.empty() || ByteAt(first, kReplyCodeOffset) != kBlockReplyCode) {
        r.StatusColor = LoggerColor::Red;
    } else {
        const std::string_view area = Area(first, kArea26, kArea26, kArea61Bytes);
        if (CheckedArea(area) && ByteAt(area, kMark61) == kCalibrated) {
            r.CalValues[0] = Signed16At(area, 0);
            r.CalValues[1] = Signed16At(area, 2);
        } else {
            r.State = LoggerState::StateNotCalibrated;
        }
    }
    // This block is read even if the first one failed, so the levels can be filled while the
    // corrections stay 0.
    const std::string second = ReadBlock(Commun, r.LoggerID, kArea36);
    if (second.empty()) {
        r.StatusColor = LoggerColor::Red;
    } else {
        const std::string_view levels = BlockData(second);
        // A level of -5 becomes 900 and one of 12000 becomes 9000; the last value is taken without
        // limits.
        r.CalValues[2] = std::clamp<double>(Signed16At(levels, 0), kLowestLevel, kHighestLevel);
        r.CalValues[3] = std::clamp<double>(Signed16At(levels, 2), kLowestLevel, kHighestLevel);
        r.CalValues[4] = Signed16At(levels, 4);
    }
    // The colour carries the result: a failure of either block makes it false, a missing
    // calibration alone does not.
    return r.StatusColor != LoggerColor::Red;
}

bool ReadSettings_80(clsCommun& Commun, int16_t Index) {
    ShortReadCancel keepCancel;
    LoggerRecord& r = RecordAt(Index);
    r.CalValues.assign(1, 0.0);
    const std::string reply = ReadBlock(Commun, r.LoggerID, kArea26);
    if (reply.empty()) {
        r.StatusColor = LoggerColor::Red;
        return false;
    }
    const std::string_view area = Area(reply, kArea26, kArea26, kArea80Bytes);
    // A raw value of 25000 gives 2.5 V. Without a matching CRC the value stays 0 and the read
    // still succeeds.
    if (CheckedArea(area))
        r.CalValues[0] = Unsigned16At(area, 0) / kReferenceUnit;
    else
        r.State = LoggerState::StateNotCalibrated;
    return true;
}

} // namespace logger
