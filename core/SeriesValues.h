#pragma once

#include "core/LoggerRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The one layout of the values of a series and of the minimum and maximum
// lines: one value per sample (or line point) for a data set held as one
// channel; for one held as two (ChannelSet 3) two values per sample, channel 0
// first. Everything that reads or writes a channel's value goes through here.
namespace SeriesValues {

constexpr int32_t BothChannels = 3;

// Values per sample, channel 0 first. A data set whose channels its ChannelSet
// does not tell (the raw calibration read-out of type 6.1) names its count.
struct Channels {
    int32_t Count;
};

// X count, Y count and period of a type 6.1 calibration read-out.
constexpr Channels RawCalibrationChannels{3};

// 2 for a data set held as two channels, else 1.
int32_t ChannelsHeld(int32_t channelSet);
Channels ChannelsOf(int32_t channelSet);

// Makes room for count samples (or points) of every channel held.
void Resize(SeriesRecord& series, int32_t channelSet, size_t count);
void Resize(SeriesRecord& series, Channels channels, size_t count);

// The value of a sample or point and channel; an index or channel outside the
// series throws RuntimeError "Subscript out of range".
double Value(const SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel);
double& Value(SeriesRecord& series, int32_t channelSet, size_t sample, int32_t channel);
double Value(const SeriesRecord& series, Channels channels, size_t sample, int32_t channel);
double& Value(SeriesRecord& series, Channels channels, size_t sample, int32_t channel);

// The values of every channel of one sample or point, channel 0 first.
std::span<double> Sample(SeriesRecord& series, Channels channels, size_t sample);

} // namespace SeriesValues
