#include "SeriesValues.h"

#include "core/ErrorBox.h"

namespace SeriesValues {

namespace {

size_t Position(const SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel) {
    const int32_t channels = ChannelsHeld(channelSet);
    const size_t position = sample * static_cast<size_t>(channels) + static_cast<size_t>(channel);
    if (channel < 0 || channel >= channels || position >= series.Values.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    return position;
}

} // namespace

int32_t ChannelsHeld(int32_t channelSet) {
    return channelSet == BothChannels ? 2 : 1;
}

void Resize(SeriesRecord& series, int32_t channelSet, size_t count) {
    series.Values.resize(count * static_cast<size_t>(ChannelsHeld(channelSet)));
}

double Value(const SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel) {
    return series.Values[Position(series, channelSet, sample, channel)];
}

double& Value(SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel) {
    return series.Values[Position(series, channelSet, sample, channel)];
}

} // namespace SeriesValues
