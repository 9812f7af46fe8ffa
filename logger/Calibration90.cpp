#include "Calibration90.h"

#include "CalibrationWrite.h"
#include "CounterReads.h"
#include "LoggerBytes.h"
#include "StartRoutines.h"
#include "StartSequence.h"
#include "clsLogger.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"

#include <optional>

namespace logger {
namespace {

// CalValues of a km logger.
constexpr std::size_t kBasePulses = 0;
constexpr std::size_t kBaseKm = 1;
constexpr std::size_t kLivePulses = 2;
constexpr std::size_t kKmNow = 3;
constexpr std::size_t kPerPulse = 4;

constexpr int32_t kCounting = 1;
constexpr int32_t kCalibrated = 2;
constexpr int32_t kNewInstallation = 4;

constexpr uint8_t kNoOptions = 0;
const std::string kNoTypeParameters = "00000000";
const std::string kNoField = "00000000";
const std::string kStep1 = "01";
const std::string kStep2 = "02";
const std::string kBlockEnd = "FF";
constexpr uint16_t kBlockFirstHalf = 0x0020;
constexpr uint16_t kBlockSecondHalf = 0x0028;
constexpr std::size_t kHalfDigits = 16;

constexpr double kMetresPerKm = 1000.0;
constexpr double kPerPulseScale = 1'000'000.0;

// A four-byte field of the block: unsigned, as the reads and the converter
// take it, so a value from 2^31 on is written as it is.
std::string Field32(double Value) {
    return Hex8(CheckedUnsigned32(RoundHalfToEven(Value)));
}

// The restart of a new installation starts the logger now, whatever
// switch-off or later start an earlier start run left in the start record;
// the next start run finds those as they were.
class StartsAtOnce {
public:
    StartsAtOnce() : kept_(modGlobal.StartSettings) {
        modGlobal.StartSettings.SwitchOff = false;
        modGlobal.StartSettings.StartNow = true;
    }
    ~StartsAtOnce() {
        StartSettingsRecord& s = modGlobal.StartSettings;
        s.SwitchOff = kept_.SwitchOff;
        s.StartNow = kept_.StartNow;
        s.StartAt = kept_.StartAt;
    }
    StartsAtOnce(const StartsAtOnce&) = delete;
    StartsAtOnce& operator=(const StartsAtOnce&) = delete;

private:
    StartSettingsRecord kept_;
};

class Calibration90 {
public:
    Calibration90(clsLogger& Logger, int16_t Index) : logger_(Logger), s_(Logger, Index), index_(Index) {}

    bool Run();

private:
    // The step-2 block from the live count; nullopt when the count did not
    // come or the km and pulses since the base give no factor.
    std::optional<std::string> CalibrationBlock();
    bool WriteBlockAndName(const std::string& Content);

    clsLogger& logger_;
    StartSequence s_;
    int16_t index_;
};

bool Calibration90::Run() {
    if (!s_.Connect())
        return false;
    const int32_t step = s_.Record().CalStep;
    if (step == kCounting || step == kCalibrated) {
        const std::optional<std::string> block = CalibrationBlock();
        return block && WriteBlockAndName(*block);
    }
    const std::string block = kStep1 + kNoField + Field32(CalValue(s_.Record(), kBaseKm)) + kNoField;
    s_.Settings().OptionBits = kNoOptions;
    s_.Settings().TypeParameters = kNoTypeParameters;
    if (!s_.SetMode(kNoTypeParameters) || !WriteBlockAndName(block))
        return false;
    if (step != kNewInstallation)
        return true;
    bool restarted = false;
    {
        const StartsAtOnce now;
        restarted = Start_90(logger_, index_);
    }
    if (restarted)
        s_.Record().CalStep = kCounting;
    return restarted;
}

std::optional<std::string> Calibration90::CalibrationBlock() {
    LoggerRecord& r = s_.Record();
    const std::optional<uint32_t> live = LivePulses_90(s_.Commun(), r.LoggerID);
    if (!live)
        return std::nullopt;
    const double pulses = *live;
    SetCalValue(r, kLivePulses, pulses);
    const double basePulses = CalValue(r, kBasePulses);
    const double baseKm = CalValue(r, kBaseKm);
    const double km = CalValue(r, kKmNow) - baseKm;
    const double counted = pulses - basePulses;
    // A reading below the base or a count behind it gives no factor the
    // unsigned field can hold; no pulse since the base gives none at all.
    if (km < 0 || counted <= 0)
        return std::nullopt;
    const double perPulse = IntOf(km * kMetresPerKm / counted * kPerPulseScale);
    SetCalValue(r, kPerPulse, perPulse);
    return kStep2 + Field32(basePulses) + Field32(baseKm) + Field32(perPulse);
}

bool Calibration90::WriteBlockAndName(const std::string& Content) {
    const std::string block = WithCrc(Content) + kBlockEnd;
    if (!s_.WriteData(block.substr(0, kHalfDigits), kBlockFirstHalf) ||
        !s_.WriteData(block.substr(kHalfDigits), kBlockSecondHalf))
        return false;
    s_.Settings().NewName = s_.Record().LoggerName;
    return s_.SetName();
}

} // namespace

bool WriteCalibration_90(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    Reply = false;
    const bool done = Calibration90(Logger, Index).Run();
    Reply = done;
    return done;
}

} // namespace logger
