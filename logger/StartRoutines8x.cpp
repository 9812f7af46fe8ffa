#include "StartRoutines.h"

#include "StartSequence.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace logger {
namespace {

const std::string kStartParam = "14";
constexpr uint16_t kSettingsBlock = 0x0028;
constexpr qsizetype kTwoLimits = 2;
constexpr char kFieldSeparator = '\t';

// Type 8.0: a threshold byte is the reading plus one, at 254 steps of the reference.
constexpr double kSteps80 = 254.0;

std::string Threshold80(double volts, double step) {
    const int16_t n = Checked16(RoundHalfToEven(Divided(volts, step)));
    // A limit beyond the byte's range keeps the nearest threshold, not its low byte.
    return Hex2(std::clamp(n + 1, 0, 255));
}

// Types 8.1 to 8.3: raw units per unit of value between the two calibration points.
double RawPerUnit(const LoggerRecord& r) {
    return Divided(CalValue(r, 2) - CalValue(r, 0), CalValue(r, 3) - CalValue(r, 1));
}

constexpr double kMax81 = 4095;
constexpr double kMax83 = 32768;

double Raw81(double value, const LoggerRecord& r, double maximum) {
    const double v = CalValue(r, 5) != 0 ? -value - CalValue(r, 4) : value - CalValue(r, 4);
    const int32_t raw = Checked32(RoundHalfToEven(RawPerUnit(r) * std::fabs(CalValue(r, 1) - v)));
    return std::min<double>(std::max(raw, 0), maximum);
}

double Raw82(double value, const LoggerRecord& r) {
    double x = value;
    if (x < CalValue(r, 1))
        x = CalValue(r, 1);
    if (x > CalValue(r, 3))
        x = CalValue(r, 3);
    double raw = Checked32(RoundHalfToEven(RawPerUnit(r) * std::fabs(CalValue(r, 1) - x)));
    if (raw < CalValue(r, 0))
        raw = RoundHalfToEven(CalValue(r, 0));
    if (raw > CalValue(r, 2))
        raw = RoundHalfToEven(CalValue(r, 2));
    return raw;
}

// The sensor supply as the block keeps it: off, always on, or a time in seconds.
constexpr int32_t kSupplyOff = 0;
constexpr int32_t kSupplyOn = 256;
constexpr std::size_t kBlockDigits = 16;

std::string SettingsBlock(double raw1, double raw2, int32_t supply) {
    std::string text = Hex4(raw1) + Hex4(raw2);
    if (supply == kSupplyOff)
        text += "00";
    else if (supply == kSupplyOn)
        text += "01";
    else
        text += "02" + Hex2(supply);
    return (text + std::string(kBlockDigits, 'F')).substr(0, kBlockDigits);
}

using RawOf = std::function<double(double value, const LoggerRecord& r)>;

// The block of both limits, computed before anything is sent.
std::string BlockOf(const LoggerRecord& r, const RawOf& raw) {
    const QStringList fields = FieldsAtLeast(modGlobal.StartSettings.TypeParameters, kTwoLimits);
    return SettingsBlock(raw(FieldNumber(fields, 1), r), raw(FieldNumber(fields, 2), r), r.SensorSupply);
}

// 8.1 and 8.3: the name area in place of CmdSetName.
bool StartNamedByArea(clsLogger& Logger, int16_t Index, double maximum) {
    StartSequence s(Logger, Index);
    const std::string block = BlockOf(
        s.Record(), [maximum](double value, const LoggerRecord& r) { return Raw81(value, r, maximum); });
    return s.Run([&] {
        return s.WriteNameArea() && s.SetMode("") && s.WriteData(block, kSettingsBlock) &&
               s.Start(kStartParam);
    });
}

} // namespace

bool Start_80(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    return s.Run([&] {
        if (!s.SetName())
            return false;
        const std::string& text = s.Settings().TypeParameters;
        if (text.find(kFieldSeparator) == std::string::npos)
            return false;
        const QStringList fields = ParameterFields(text);
        const double step = CalValue(s.Record(), 0) / kSteps80;
        const std::string mode =
            Threshold80(FieldNumber(fields, 1), step) + Threshold80(FieldNumber(fields, 2), step);
        return s.SetMode(mode) && s.Start(kStartParam);
    });
}

bool Start_81(clsLogger& Logger, int16_t Index) {
    return StartNamedByArea(Logger, Index, kMax81);
}

bool Start_83(clsLogger& Logger, int16_t Index) {
    return StartNamedByArea(Logger, Index, kMax83);
}

bool Start_82(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    const std::string block = BlockOf(s.Record(), Raw82);
    return s.Run([&] {
        return s.SetName() && s.SetMode("") && s.WriteData(block, kSettingsBlock) && s.Start(kStartParam);
    });
}

} // namespace logger
