// The start record of a vibration logger (type 3.0).
#include "StartBuilders.h"

#include "StartTimeRules.h"

#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"

#include <algorithm>

namespace start_builders {
namespace {

constexpr size_t kLower = 0;
constexpr size_t kUpper = 1;
constexpr int kByte = 256;

// A limit travels as one byte holding the value + 1.
std::string LimitByte(double limit) {
    // Halves go to the even neighbour before the 1 is added: 2.5 gives 3, 3.5 gives 5.
    return Hex2(RoundHalfToEven(limit) + 1);
}

} // namespace

std::string VibrationIntervalText(const QTime& interval, double duration) {
    const int seconds = start_rules::IntervalSeconds(interval);
    // The duration is capped at the interval: 8 with an interval of 5 s becomes 5.
    const double whole = std::min(RoundHalfToEven(duration), static_cast<double>(seconds));
    // Only the high byte carries the added 1: 300 s gives 2 and 44.
    return Hex2(seconds / kByte % kByte + 1) + Hex2(seconds % kByte) + Hex2(whole);
}

void SetStartSettings_30(const StartInputs& inputs) {
    CommonStartSteps(inputs, inputs.thresholdValue);
    StartSettingsRecord& s = modGlobal.StartSettings;
    s.IntervalText = VibrationIntervalText(inputs.interval, inputs.duration);
    // Adds to the bits already set; a negative option leaves them alone.
    if (inputs.sensitivityOption >= 0)
        s.OptionBits |= static_cast<uint8_t>(inputs.sensitivityOption);
    // The upper limit goes first, the reverse of the array's order.
    s.TypeParameters = LimitByte(inputs.limits.at(kUpper)) + LimitByte(inputs.limits.at(kLower));
}

} // namespace start_builders
