#include "StartBuilders.h"

#include "StartTimeRules.h"

#include "comm/WireFrame.h"
#include "core/GlobalState.h"
#include "core/LoggerTypes.h"

#include <array>
#include <vector>

namespace start_builders {
namespace {

const std::string kNoTypeParameters = "0000";

// B1: one logger is marked here; all loggers are marked by Execute.
void MarkForStart(const StartInputs& in) {
    if (in.position >= 0)
        modGlobal.Loggers.at(static_cast<size_t>(in.position)).Job = LoggerJob::JobStart;
}

// B2 to B8; the types' own steps follow.
void CommonFields(const StartInputs& in) {
    StartSettingsRecord& s = modGlobal.StartSettings;
    s.OptionBits = 0;
    s.NewName = in.name.trimmed();
    s.TargetIndex = in.position;
    s.StartAt = OleDate::FromDateTime(in.start);
    s.StartNow = in.switchOffValue != 0;
    s.IntervalText = IntervalText(in.interval);
    s.SwitchOff = in.switchOffValue != 0;
}

using Builder = void (*)(const StartInputs&);

struct BuilderRow {
    std::vector<float> codes;
    Builder builder;
};

// In the order of the tests; the other types' builders join as their pages land.
const std::array kBuilders{
    BuilderRow{{LoggerType::V15}, SetStartSettings_15},
};

} // namespace

std::string IntervalText(const QTime& interval) {
    return comm::CountHex(start_rules::IntervalSeconds(interval));
}

void SetStartSettings_15(const StartInputs& inputs) {
    MarkForStart(inputs);
    CommonFields(inputs);
    modGlobal.StartSettings.TypeParameters = kNoTypeParameters;
}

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
