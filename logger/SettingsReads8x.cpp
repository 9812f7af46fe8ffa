#include "SettingsReads.h"

#include "LoggerBytes.h"
#include "comm/clsCRC.h"
#include "core/Windows1252.h"

#include <cmath>

namespace logger {
namespace {

constexpr uint16_t kSupplyArea = 0x0028;
constexpr uint16_t kScalingArea = 0x0030;
constexpr uint16_t kScalingRest = 0x0040;

// The settings block at 0x28: supply mode at 0x2C, supply time at 0x2D.
constexpr std::size_t kSupplyMode = 4;
constexpr std::size_t kSupplyTime = 5;
constexpr int32_t kSupplyAlwaysOn = 256;
constexpr int32_t kSupplyUnknown = 257;

// The scaling block from 0x30, short layout with its CRC at 0x40, long layout at 0x45.
constexpr std::size_t kRaw1 = 0x00;
constexpr std::size_t kValue1 = 0x02;
constexpr std::size_t kRaw2 = 0x06;
constexpr std::size_t kValue2 = 0x08;
constexpr std::size_t kUnit = 0x0C;
constexpr std::size_t kUnitBytes = 3;
constexpr std::size_t kFlags = 0x0F;
constexpr std::size_t kOffset = 0x10;
constexpr std::size_t kDip = 0x14;
constexpr std::size_t kShortLayout = 18;
constexpr std::size_t kLongLayout = 23;
constexpr uint8_t kDecimalsMask = 0x0F;
constexpr uint8_t kPoint1Calibrated = 0x10;
constexpr uint8_t kPoint2Calibrated = 0x20;
constexpr double kDefaultPoint2 = 100;
constexpr int32_t kNextStepPoint1 = 5;
constexpr int32_t kNextStepPoint2 = 6;

enum class Model { V81, V82, V83 };

int32_t SensorSupplyOf(std::string_view settings) {
    switch (ByteAt(settings, kSupplyMode)) {
    case 0:
        return 0;
    case 1:
        return kSupplyAlwaysOn;
    case 2:
        return ByteAt(settings, kSupplyTime);
    default:
        return kSupplyUnknown;
    }
}

double Scaled(std::string_view block, std::size_t at, int32_t decimals) {
    return Signed32At(block, at) / std::pow(10.0, decimals);
}

void DecodeHeader(LoggerRecord& r, std::string_view block) {
    r.Decimals = ByteAt(block, kFlags) & kDecimalsMask;
    r.Unit = TrimSpaces(FromWindows1252(BytesAt(block, kUnit, kUnitBytes)));
    r.NumberFormat = NumberFormatFor(r.Decimals);
}

void SetLine(LoggerRecord& r, double raw1, double value1, double raw2, double value2) {
    r.CalValues[0] = raw1;
    r.CalValues[1] = value1;
    r.CalValues[2] = raw2;
    r.CalValues[3] = value2;
}

// Raw readings are unsigned, as the file parsers and converters take them, so
// that a written scale reads back as written.
void FullScaling(LoggerRecord& r, std::string_view block) {
    SetLine(r, Unsigned16At(block, kRaw1), Scaled(block, kValue1, r.Decimals), Unsigned16At(block, kRaw2),
            Scaled(block, kValue2, r.Decimals));
    r.CalStep = kNextStepPoint1;
}

void Point1Only(LoggerRecord& r, std::string_view block) {
    SetLine(r, Unsigned16At(block, kRaw1), Scaled(block, kValue1, r.Decimals), kDefaultPoint2,
            kDefaultPoint2);
    r.CalStep = kNextStepPoint2;
    r.State = LoggerState::StateNotCalibrated;
}

void Defaults(LoggerRecord& r) {
    SetLine(r, 0, 0, kDefaultPoint2, kDefaultPoint2);
    r.CalStep = kNextStepPoint1;
    r.State = LoggerState::StateNotCalibrated;
}

// By the calibrated bits: both points, point 1 alone (where the layout knows
// it), or the defaults. True when both points are calibrated.
bool DecodePoints(LoggerRecord& r, std::string_view block, bool point1Only) {
    const uint8_t flags = ByteAt(block, kFlags);
    const bool first = (flags & kPoint1Calibrated) != 0;
    const bool second = (flags & kPoint2Calibrated) != 0;
    if (first && second) {
        FullScaling(r, block);
        return true;
    }
    if (first && point1Only)
        Point1Only(r, block);
    else
        Defaults(r);
    return false;
}

void Decode(LoggerRecord& r, std::string_view block, Model model) {
    const clsCRC crc;
    if (crc.CheckCRC(block.substr(0, kShortLayout))) {
        DecodeHeader(r, block);
        DecodePoints(r, block, model == Model::V82);
    } else if (model != Model::V82 && crc.CheckCRC(block.substr(0, kLongLayout))) {
        DecodeHeader(r, block);
        if (DecodePoints(r, block, true)) {
            r.CalValues[4] = Scaled(block, kOffset, r.Decimals);
            r.CalValues[5] = ByteAt(block, kDip);
        }
    } else {
        Defaults(r);
    }
}

void ReadName(clsCommun& commun, LoggerRecord& r) {
    const std::string name = ReadBlock(commun, r.LoggerID, kNameArea);
    if (!name.empty())
        r.LoggerName = NameFromBlock(name);
}

// The reads stop at the first area that does not answer; that marks the record
// failed, since a scaling never read would leave a line that divides by zero.
void ReadAreas(clsCommun& commun, LoggerRecord& r, Model model) {
    if (model == Model::V81)
        ReadName(commun, r);
    const std::string settings = ReadBlock(commun, r.LoggerID, kSupplyArea);
    if (settings.empty()) {
        r.StatusColor = LoggerColor::Red;
        return;
    }
    r.SensorSupply = SensorSupplyOf(BlockData(settings));
    r.CalValues.assign(model == Model::V82 ? 4 : 6, 0.0);
    if (model == Model::V83)
        ReadName(commun, r);
    std::string block;
    for (const uint16_t address : {kScalingArea, kScalingRest}) {
        const std::string reply = ReadBlock(commun, r.LoggerID, address);
        if (reply.empty()) {
            r.StatusColor = LoggerColor::Red;
            return;
        }
        block += BlockData(reply);
    }
    Decode(r, block, model);
}

bool ReadSettings_8x(clsCommun& commun, int16_t index, Model model) {
    ShortReadCancel keepCancel;
    LoggerRecord& r = RecordAt(index);
    ReadAreas(commun, r, model);
    return r.StatusColor != LoggerColor::Red;
}

} // namespace

bool ReadSettings_81(clsCommun& Commun, int16_t Index) {
    return ReadSettings_8x(Commun, Index, Model::V81);
}
bool ReadSettings_82(clsCommun& Commun, int16_t Index) {
    return ReadSettings_8x(Commun, Index, Model::V82);
}
bool ReadSettings_83(clsCommun& Commun, int16_t Index) {
    return ReadSettings_8x(Commun, Index, Model::V83);
}

} // namespace logger
