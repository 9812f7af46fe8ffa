/*
 * Fills modGlobal.StartSettings from the dialog's values, in the form the logger's type needs.
 * BuildStartSettings finds the builder for a type code; the builder marks the logger, writes the
 * common fields, then adds its own type parameters and option bits. The common fields clear the
 * option bits, so a builder has to run them before it sets any bit. The settings are one shared
 * record, which the next build overwrites.
 */
#include "StartBuilders.h"

#include "ChannelBuilders.h"
#include "StartTimeRules.h"

#include "comm/WireFrame.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/main/LocaleNumbers.h"

#include <array>
#include <vector>

namespace start_builders {
namespace {

const std::string kNoTypeParameters = "0000";
// The shift keeps limits from -60 to 195 within one unsigned byte.
constexpr double kCelsiusOffset = 60;    // -40 °C is sent as 20
constexpr uint8_t kFineResolution = 1;   // 0.1 °C; also the voltage and event types' fixed bit
constexpr uint8_t kCoarseResolution = 2; // 0.5 °C
// A separate bit from the two resolution values, so they combine with OR: threshold and fine
// resolution give 9.
constexpr uint8_t kThresholdOn = 8;
constexpr size_t kLower = 0;
constexpr size_t kUpper = 1;

// B1: one logger is marked here; all loggers are marked by Execute.
void MarkForStart(const StartInputs& in) {
    if (in.position >= 0)
        modGlobal.Loggers.at(static_cast<size_t>(in.position)).Job = LoggerJob::JobStart;
}

// B2 to B8; the types' own steps follow.
void CommonFields(const StartInputs& in) {
    StartSettingsRecord& s = modGlobal.StartSettings;
    // Drops the bits of the previous start; the later steps only add bits with OR.
    s.OptionBits = 0;
    s.NewName = in.name.trimmed();
    s.TargetIndex = in.position;
    s.StartAt = OleDate::FromDateTime(in.start);
    s.StartNow = in.switchOffValue != 0;
    s.IntervalText = IntervalText(in.interval);
    s.SwitchOff = in.switchOffValue != 0;
}

void CommonWithThreshold(const StartInputs& in) {
    CommonStartSteps(in, in.thresholdValue);
}

// Upper limit first: limits of -40 and 85 become 20 and 145, which are 14 and 91 in hex, so the
// text is "9114". Both limits must be present, as at() throws on a shorter list.
std::string CelsiusHex(const StartInputs& in) {
    return Hex2(in.limits.at(kUpper) + kCelsiusOffset) + Hex2(in.limits.at(kLower) + kCelsiusOffset);
}

// The start sequences read these back with the same regional rules.
std::string DecimalLimits(const StartInputs& in) {
    return (ui::PlainNumber(in.limits.at(kUpper)) + u'\t' + ui::PlainNumber(in.limits.at(kLower)))
        .toStdString();
}

using Builder = void (*)(const StartInputs&);

// One builder and the type codes it serves; types with the same record layout share a row.
struct BuilderRow {
    std::vector<float> codes;
    Builder builder;
};

// In the order of the tests; the other types' builders join as their pages land.
const std::array kBuilders{
    BuilderRow{{LoggerType::V15}, SetStartSettings_15},
    BuilderRow{{LoggerType::V30}, SetStartSettings_30},
    BuilderRow{{LoggerType::V40, LoggerType::V41, LoggerType::V42}, SetStartSettings_40},
    BuilderRow{{LoggerType::V43}, SetStartSettings_43},
    BuilderRow{{LoggerType::V45}, SetStartSettings_45},
    BuilderRow{{LoggerType::V50}, SetStartSettings_50},
    BuilderRow{{LoggerType::V80}, SetStartSettings_80},
    BuilderRow{{LoggerType::V81, LoggerType::V82}, SetStartSettings_81},
    BuilderRow{{LoggerType::V83}, SetStartSettings_83},
    BuilderRow{{LoggerType::V93, LoggerType::V31}, SetStartSettings_93},
    BuilderRow{{LoggerType::V51, LoggerType::V52, LoggerType::V53}, SetStartSettings_51},
    BuilderRow{{LoggerType::V61}, SetStartSettings_61},
    BuilderRow{{LoggerType::V62}, SetStartSettings_62},
};

} // namespace

// TypeParameters is not touched here, so a builder that doesn't set it leaves the text of the
// previous start in place.
void CommonStartSteps(const StartInputs& inputs, int thresholdValue) {
    MarkForStart(inputs);
    CommonFields(inputs);
    // Exactly 1 counts as ticked; another nonzero value leaves the bit off.
    if (thresholdValue == 1)
        modGlobal.StartSettings.OptionBits |= kThresholdOn;
}

std::string IntervalText(const QTime& interval) {
    return comm::CountHex(start_rules::IntervalSeconds(interval));
}

// Skips the threshold step, so this type's option bits stay 0 even if the inputs carry a ticked
// threshold.
void SetStartSettings_15(const StartInputs& inputs) {
    MarkForStart(inputs);
    CommonFields(inputs);
    modGlobal.StartSettings.TypeParameters = kNoTypeParameters;
}

void SetStartSettings_40(const StartInputs& inputs) {
    CommonWithThreshold(inputs);
    StartSettingsRecord& s = modGlobal.StartSettings;
    s.TypeParameters = CelsiusHex(inputs);
    // Options 0 and 1 send the same bit. With no option selected, neither resolution bit is set.
    if (inputs.resolutionOption == 0 || inputs.resolutionOption == 1)
        s.OptionBits |= kFineResolution;
    else if (inputs.resolutionOption == 2)
        s.OptionBits |= kCoarseResolution;
}

void SetStartSettings_45(const StartInputs& inputs) {
    CommonWithThreshold(inputs);
    modGlobal.StartSettings.TypeParameters = CelsiusHex(inputs);
    modGlobal.StartSettings.OptionBits |= kFineResolution;
}

void SetStartSettings_43(const StartInputs& inputs) {
    CommonWithThreshold(inputs);
    modGlobal.StartSettings.TypeParameters = DecimalLimits(inputs);
}

void SetStartSettings_50(const StartInputs& inputs) {
    SetStartSettings_43(inputs);
}

void SetStartSettings_80(const StartInputs& inputs) {
    SetStartSettings_43(inputs);
    // Has to follow the call above, which resets the option bits.
    modGlobal.StartSettings.OptionBits |= kFineResolution;
}

// Compares floats exactly, which works because callers and table use the same LoggerType
// constants. The first matching row ends the search, so one builder runs at most.
bool BuildStartSettings(float version, const StartInputs& inputs) {
    for (const BuilderRow& row : kBuilders)
        for (float code : row.codes)
            if (code == version) {
                row.builder(inputs);
                return true;
            }
    return false;
}

} // namespace start_builders
