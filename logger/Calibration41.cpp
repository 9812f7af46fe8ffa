#include "Calibration41.h"

#include "CalibrationWrite.h"
#include "LoggerBytes.h"
#include "StartSequence.h"
#include "core/Conversions.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace logger {
namespace {

constexpr double kOffsetLimit = 128.0; // seven bits of whole degrees beside the sign
constexpr double kSignBit = 0x80;
constexpr double kByteMax = 255.0;
constexpr int32_t kMaxDecimals = 6;
constexpr uint16_t kArea = 0x0020;
constexpr uint16_t kSecondHalf = 0x0028;
constexpr std::size_t kBlockInArea = 0x26 - kArea;
constexpr std::size_t kHalfDigits = 16;

// The block's three bytes and their CRC: whole degrees of the magnitude with
// the sign bit, the fraction cut to five decimals and then counted in 1/256 °C,
// the decimals.
std::string BlockHex(double Offset, int32_t Decimals) {
    const double magnitude = std::abs(Offset);
    double whole = std::trunc(magnitude);
    const double fiveDecimals = std::trunc((magnitude - whole) * 100000.0);
    const double fraction = std::min(RoundHalfToEven(fiveDecimals / 3125.0 * 8.0), kByteMax);
    if (Offset < 0)
        whole += kSignBit;
    return WithCrc(Hex2(whole) + Hex2(fraction) + Hex2(Decimals));
}

// The area 0x20 to 0x2F as the logger holds it, with the block put in; "" without an answer.
std::string AreaWithBlock(StartSequence& s, const std::string& BlockHex) {
    const std::string reply = ReadCheckedBlock(s.Commun(), s.Record().LoggerID, kArea);
    if (reply.empty())
        return {};
    std::string area(BlockData(reply));
    const std::string block = HexToStr(BlockHex).value_or("");
    area.replace(kBlockInArea, block.size(), block);
    return StrToHex(area);
}

} // namespace

bool WriteCalibration_41(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    Reply = false;
    StartSequence s(Logger, Index);
    LoggerRecord& r = s.Record();
    const double offset = CalValue(r, 0);
    if (!(std::abs(offset) < kOffsetLimit))
        return false;
    r.Decimals = std::clamp(r.Decimals, 0, kMaxDecimals);
    const std::string block = BlockHex(offset, r.Decimals);
    if (!s.Connect())
        return false;
    const std::string area = AreaWithBlock(s, block);
    const bool done = !area.empty() && s.WriteData(area.substr(0, kHalfDigits), kArea) &&
                      s.WriteData(area.substr(kHalfDigits), kSecondHalf);
    Reply = done;
    return done;
}

} // namespace logger
