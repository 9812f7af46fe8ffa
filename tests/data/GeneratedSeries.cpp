/*
 * Turns generated sample values into the values a test expects back from a converter. The series
 * is walked in storage order, the index modulo the channel count gives the channel, and each value
 * is rounded by the rule for its type code.
 */
#include "GeneratedSeries.h"

#include "core/Rounding.h"
#include "core/SeriesValues.h"

namespace data_tests {

namespace {

double Stored(float typeCode, int32_t channelSet, int32_t channel, double value) {
    if (typeCode == 3.0f || typeCode == 5.0f)
        return RoundHalfAwayFromZero(value, 0);
    if (typeCode == 8.0f || typeCode == 9.3f || typeCode == 3.1f) // the meter's factor has two decimals
        return RoundHalfAwayFromZero(value, 2);
    if (typeCode == 4.3f) // half degrees
        return RoundHalfAwayFromZero(RoundToStep(value, 1, 5), 1);
    if (typeCode == 5.1f) { // humidity whole, temperature in tenths
        // Set 2 holds temperature alone, in channel 0; where two channels are held, temperature is
        // channel 1. In set 3 the pair 61.4, 29.84 becomes 61, 29.8.
        const bool temperature = channelSet == 2 || channel == 1;
        return RoundHalfAwayFromZero(value, temperature ? 1 : 0);
    }
    return RoundHalfAwayFromZero(value, 1);
}

} // namespace

std::vector<double> StoredSeries(float typeCode, int32_t channelSet, const std::vector<double>& generated) {
    const int32_t channels = SeriesValues::ChannelsHeld(channelSet);
    std::vector<double> stored;
    for (std::size_t i = 0; i < generated.size(); ++i)
        stored.push_back(Stored(typeCode, channelSet, static_cast<int32_t>(i) % channels, generated[i]));
    return stored;
}

} // namespace data_tests
