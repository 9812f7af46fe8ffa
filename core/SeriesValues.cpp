/*
 * Keeps all channels of a series in one flat vector, sample after sample. The overloads taking a
 * ChannelSet turn it into a channel count and forward to those taking Channels, whose element
 * access is checked in Position. Resize and later accesses must use the same count, or the
 * positions no longer match.
 */
#include "SeriesValues.h"

#include "core/ErrorBox.h"

namespace SeriesValues {

namespace {

size_t Position(const SeriesRecord& series, Channels channels, size_t sample, int32_t channel) {
    const size_t position = sample * static_cast<size_t>(channels.Count) + static_cast<size_t>(channel);
    // The channel needs its own test: with two channels, channel 2 of sample 3 would give position
    // 8, which is channel 0 of sample 4.
    if (channel < 0 || channel >= channels.Count || position >= series.Values.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    return position;
}

} // namespace

int32_t ChannelsHeld(int32_t channelSet) {
    return channelSet == BothChannels ? 2 : 1;
}

Channels ChannelsOf(int32_t channelSet) {
    return {ChannelsHeld(channelSet)};
}

void Resize(SeriesRecord& series, int32_t channelSet, size_t count) {
    Resize(series, ChannelsOf(channelSet), count);
}

void Resize(SeriesRecord& series, Channels channels, size_t count) {
    series.Values.resize(count * static_cast<size_t>(channels.Count));
}

double Value(const SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel) {
    return Value(series, ChannelsOf(channelSet), sample, channel);
}

double& Value(SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel) {
    return Value(series, ChannelsOf(channelSet), sample, channel);
}

double Value(const SeriesRecord& series, Channels channels, size_t sample, int32_t channel) {
    return series.Values[Position(series, channels, sample, channel)];
}

double& Value(SeriesRecord& series, Channels channels, size_t sample, int32_t channel) {
    return series.Values[Position(series, channels, sample, channel)];
}

std::span<double> Sample(SeriesRecord& series, Channels channels, size_t sample) {
    const size_t first = Position(series, channels, sample, 0);
    // Checks the sample's end too: with three channels and four values, sample 1 starts at 3 but
    // would end at 5.
    Position(series, channels, sample, channels.Count - 1);
    return {series.Values.data() + first, static_cast<size_t>(channels.Count)};
}

} // namespace SeriesValues
