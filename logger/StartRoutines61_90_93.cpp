#include "StartRoutines.h"

#include "StartSequence.h"
#include "clsLogger.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "platform/Clock.h"

#include <chrono>

namespace logger {
namespace {

const std::string kStartParam = "14";

// Type 6.1: thresholds in g as fractions of the reference level around its middle.
constexpr uint16_t kThresholdBlock61 = 0x002E;
constexpr qsizetype kFourThresholds = 4;
constexpr double kGScale = 0.04;
constexpr double kMiddle = 0.5;
constexpr std::size_t kReference61 = 4;

std::string Word61(double g, double reference) {
    return Hex4(Checked16(IntOf((g * kGScale + kMiddle) * reference)));
}

// The 9.3 and 3.1 loggers need a moment after the connect before they take a switch-off.
constexpr std::chrono::milliseconds kSwitchOffPause93{200};

} // namespace

bool Start_61(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    return s.Run([&] {
        const QStringList fields = FieldsExactly(s.Settings().TypeParameters, kFourThresholds);
        const double reference = CalValue(s.Record(), kReference61);
        std::string block;
        for (qsizetype field = 1; field <= kFourThresholds; ++field)
            block += Word61(FieldNumber(fields, field), reference);
        return s.SetName() && s.WriteData(block, kThresholdBlock61) && s.SetMode("") && s.Start(kStartParam);
    });
}

// The start frame itself follows the start record's switch-off flag.
bool Start_90(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    if (!s.Connect() || !s.Start(kStartParam))
        return false;
    const RecordRoutine* readBack = Logger.IdentifyRoutine(LoggerType::V90);
    return readBack && *readBack && (*readBack)(Logger, Index);
}

// The mode command carries the option byte alone: these types have no mode
// bytes of their own, and another type's limits mean nothing to them.
bool Start_93(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    if (!s.Connect())
        return false;
    if (s.Settings().SwitchOff) {
        platform::CurrentClock().Sleep(kSwitchOffPause93);
        return s.SwitchOff();
    }
    return s.SetName() && s.SetMode("") && s.Start(kStartParam);
}

} // namespace logger
