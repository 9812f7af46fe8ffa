#include "ChannelBuilders.h"

#include "core/GlobalState.h"
#include "ui/main/LocaleNumbers.h"

namespace start_builders {
namespace {

constexpr uint8_t kChannelXOff = 2;
constexpr uint8_t kChannelYOff = 4;
// The limits' slots, in the order they are sent.
constexpr size_t kSentOrder[] = {1, 0, 3, 2};

// The start sequences read the four numbers back with the same regional rules.
void SendLimits(const StartInputs& in) {
    QString text;
    for (size_t slot : kSentOrder) {
        if (!text.isEmpty())
            text += u'\t';
        text += ui::PlainNumber(in.limits.at(slot));
    }
    modGlobal.StartSettings.TypeParameters = text.toStdString();
}

} // namespace

void SetStartSettings_51(const StartInputs& inputs) {
    CommonStartSteps(inputs, inputs.threshold61Value);
    SendLimits(inputs);
    if (inputs.axleXValue == 0)
        modGlobal.StartSettings.OptionBits |= kChannelXOff;
    if (inputs.axleYValue == 0)
        modGlobal.StartSettings.OptionBits |= kChannelYOff;
}

// Both boxes ticked, or neither, switch nothing off.
void SetStartSettings_61(const StartInputs& inputs) {
    CommonStartSteps(inputs, inputs.threshold61Value);
    SendLimits(inputs);
    const bool x = inputs.axleXValue != 0;
    const bool y = inputs.axleYValue != 0;
    if (x && !y)
        modGlobal.StartSettings.OptionBits |= kChannelYOff;
    else if (!x && y)
        modGlobal.StartSettings.OptionBits |= kChannelXOff;
}

void SetStartSettings_62(const StartInputs& inputs) {
    SetStartSettings_51(inputs);
}

} // namespace start_builders
