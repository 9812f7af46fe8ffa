#include "Calibration8x.h"

#include "CalibrationWrite.h"
#include "LoggerBytes.h"
#include "SettingsReads.h"
#include "StartSequence.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "platform/MessageBox.h"

#include <optional>

namespace logger {
namespace {

// Type 8.0: the reference voltage in 0.0001 V at 0x26, two unused bytes, the
// CRC and two more. A start divides by the reference, so it is never 0.
constexpr uint16_t kReferenceArea = 0x0026;
constexpr double kReferenceUnit = 10000.0;
constexpr double kLowestReference = 1.0;
constexpr double kHighestReference = 65535.0;
const std::string kUnusedBytes = "FFFF";

// Types 8.1 to 8.3: the scaling block from 0x30, written in three pieces of
// eight bytes, the rest after the CRC erased.
constexpr uint16_t kScalingPieces[] = {0x0030, 0x0038, 0x0040};
constexpr std::size_t kPieceDigits = 16;
constexpr std::size_t kScalingDigits = kPieceDigits * std::size(kScalingPieces);
constexpr char kErased = 'F';
constexpr int32_t kLowerPointSet = 0x10;
constexpr int32_t kBothPointsSet = 0x30;

constexpr int16_t kReadValueReplyLength = 8;
constexpr std::size_t kRawReadingOffset = 4;

constexpr int32_t kStepUpper = 6;
constexpr int32_t kStepTyped = 7;
constexpr int32_t kEqualPointsText = 370;

// CalValues elements of the scale.
constexpr std::size_t kRawLower = 0;
constexpr std::size_t kValueLower = 1;
constexpr std::size_t kRawUpper = 2;
constexpr std::size_t kValueUpper = 3;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kSign = 5;

// 8.1 and 8.3 keep an offset and a sign flag after the unit; 8.2 does not.
enum class Layout { WithOffset, Short };

using SettingsRead = bool (*)(clsCommun&, int16_t);

std::string ReferenceField(double Volts) {
    const double tenThousandths = RoundHalfToEven(Volts * kReferenceUnit);
    if (!(tenThousandths >= kLowestReference && tenThousandths <= kHighestReference))
        Overflow();
    return Hex4(tenThousandths);
}

// The readers take raw points as unsigned 16-bit numbers.
std::string RawField(double Raw) {
    return Hex4(CheckedUnsigned16(RoundHalfToEven(Raw)));
}

// The block with its CRC, erased up to the end of the last piece. Every field
// is checked here, before anything is written.
std::string ScalingBlock(const LoggerRecord& r, int32_t PointBits, Layout Form) {
    std::string hex = RawField(CalValue(r, kRawLower)) + ScaledHex8(CalValue(r, kValueLower), r.Decimals) +
                      RawField(CalValue(r, kRawUpper)) + ScaledHex8(CalValue(r, kValueUpper), r.Decimals) +
                      UnitHex3(r.Unit) + Hex2(r.Decimals | PointBits);
    if (Form == Layout::WithOffset)
        hex += ScaledHex8(CalValue(r, kOffset), r.Decimals) + Hex2(CalValue(r, kSign));
    hex = WithCrc(hex);
    hex.resize(kScalingDigits, kErased);
    return hex;
}

// The second of two live readings (the first may be stale); nullopt when it got no reply.
std::optional<uint16_t> LiveRawReading(StartSequence& s) {
    const QString id = s.Record().LoggerID;
    s.Commun().Data(id, comm::Cmd::ReadValue, kReadValueReplyLength, "");
    const std::string reply = s.Commun().Data(id, comm::Cmd::ReadValue, kReadValueReplyLength, "");
    if (reply.empty())
        return std::nullopt;
    return Unsigned16At(reply, kRawReadingOffset);
}

void ShowEqualPoints() {
    platform::ShowMessageBox(LangText(kEqualPointsText),
                             platform::MsgBoxStyle::OkOnly | platform::MsgBoxStyle::Critical,
                             modGlobal.AppTitle);
}

bool WriteScaling(clsLogger& Logger, int16_t Index, ReplyResult& Reply, Layout Form, SettingsRead ReadBack) {
    Reply = int16_t{0};
    StartSequence s(Logger, Index);
    if (!s.Connect())
        return false;
    const std::optional<uint16_t> raw = LiveRawReading(s);
    if (!raw)
        return false;
    LoggerRecord& r = s.Record();
    const bool upperToo = r.CalStep == kStepUpper || r.CalStep == kStepTyped;
    if (r.CalStep == kStepUpper)
        SetCalValue(r, kRawUpper, *raw);
    else if (r.CalStep != kStepTyped)
        SetCalValue(r, kRawLower, *raw);
    // Equal raw points give no scale: every later conversion would divide by
    // zero. Compared as written, whole numbers.
    if (upperToo && RoundHalfToEven(CalValue(r, kRawUpper)) == RoundHalfToEven(CalValue(r, kRawLower))) {
        ShowEqualPoints();
        return false;
    }
    const std::string block = ScalingBlock(r, upperToo ? kBothPointsSet : kLowerPointSet, Form);
    for (std::size_t i = 0; i < std::size(kScalingPieces); ++i)
        if (!s.WriteData(block.substr(i * kPieceDigits, kPieceDigits), kScalingPieces[i]))
            return false;
    if (!ConfirmedBySearch(Logger, Index))
        return false;
    const bool read = ReadBack(Logger.Commun(), Index);
    Reply = read;
    return read;
}

} // namespace

bool WriteCalibration_80(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    Reply = int16_t{0};
    StartSequence s(Logger, Index);
    const std::string block = WithCrc(ReferenceField(CalValue(s.Record(), 0)) + kUnusedBytes) + kUnusedBytes;
    return s.Connect() && s.WriteData(block, kReferenceArea) && ConfirmedBySearch(Logger, Index);
}

bool WriteCalibration_81(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    return WriteScaling(Logger, Index, Reply, Layout::WithOffset, ReadSettings_81);
}

bool WriteCalibration_82(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    return WriteScaling(Logger, Index, Reply, Layout::Short, ReadSettings_82);
}

bool WriteCalibration_83(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    return WriteScaling(Logger, Index, Reply, Layout::WithOffset, ReadSettings_83);
}

} // namespace logger
