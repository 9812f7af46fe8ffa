// The start record of the scaled-sensor and drive loggers (types 8.1 to 8.3).
#include "StartBuilders.h"

#include "ScaledScales.h"

#include "core/GlobalState.h"

namespace start_builders {

// The limit texts as they stand, upper first, or lower first in dip mode; the
// start sequence reads them back in the regional format. All loggers read no
// record.
void SetStartSettings_81(const StartInputs& inputs) {
    CommonStartSteps(inputs, inputs.thresholdValue);
    const QString upper = inputs.upperText.trimmed();
    const QString under = inputs.underText.trimmed();
    const bool lowerFirst = inputs.position >= 0 &&
                            start_fills::DipMode(modGlobal.Loggers.at(static_cast<size_t>(inputs.position)));
    modGlobal.StartSettings.TypeParameters =
        (lowerFirst ? under + u'\t' + upper : upper + u'\t' + under).toStdString();
}

void SetStartSettings_83(const StartInputs& inputs) {
    SetStartSettings_81(inputs);
}

} // namespace start_builders
