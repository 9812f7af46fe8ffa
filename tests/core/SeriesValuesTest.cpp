/*
 * Checks how a series keeps the values of several channels in one flat vector, sample after
 * sample. The channel argument decides how many values a sample has, and the same argument must be
 * passed for sizing and for access, because it sets the step between samples.
 */
#include "core/SeriesValues.h"
#include "core/ErrorBox.h"

#include <gtest/gtest.h>

namespace {

TEST(SeriesValues, OneChannelHoldsOneValuePerSampleTwoHoldTwo) {
    SeriesRecord one;
    SeriesValues::Resize(one, 1, 3);
    ASSERT_EQ(one.Values.size(), 3u);
    SeriesValues::Value(one, 1, 2, 0) = 7.5;
    EXPECT_EQ(one.Values[2], 7.5);

    SeriesRecord two;
    SeriesValues::Resize(two, SeriesValues::BothChannels, 3);
    ASSERT_EQ(two.Values.size(), 6u);
    // Sample 1 begins at 1 * 2, so its two channels are elements 2 and 3.
    SeriesValues::Value(two, 3, 1, 0) = 1.0;
    SeriesValues::Value(two, 3, 1, 1) = 2.0;
    EXPECT_EQ(two.Values, (std::vector<double>{0, 0, 1, 2, 0, 0}));
    const SeriesRecord& view = two;
    EXPECT_EQ(SeriesValues::Value(view, 3, 1, 1), 2.0);
}

TEST(SeriesValues, ANamedCountHoldsThatManyValuesPerSample) {
    SeriesRecord raw;
    SeriesValues::Resize(raw, SeriesValues::RawCalibrationChannels, 2);
    ASSERT_EQ(raw.Values.size(), 6u);
    // Sample 1, channel 2 is element 1 * 3 + 2 = 5, the last one.
    SeriesValues::Value(raw, SeriesValues::RawCalibrationChannels, 1, 2) = 1000.0;
    EXPECT_EQ(raw.Values, (std::vector<double>{0, 0, 0, 0, 0, 1000}));
    // Element 3 exists, but it belongs to sample 1, so the channel has to be checked by itself and
    // not only the position in the vector.
    EXPECT_THROW(SeriesValues::Value(raw, SeriesValues::RawCalibrationChannels, 0, 3), RuntimeError);
    const std::span<double> second = SeriesValues::Sample(raw, SeriesValues::RawCalibrationChannels, 1);
    EXPECT_EQ(std::vector<double>(second.begin(), second.end()), (std::vector<double>{0, 0, 1000}));
    EXPECT_THROW(SeriesValues::Sample(raw, SeriesValues::RawCalibrationChannels, 2), RuntimeError);
}

TEST(SeriesValues, AnIndexOrChannelOutsideTheSeriesIsAnError) {
    SeriesRecord two;
    SeriesValues::Resize(two, 3, 2);
    EXPECT_THROW(SeriesValues::Value(two, 3, 2, 0), RuntimeError);
    EXPECT_THROW(SeriesValues::Value(two, 3, 0, 2), RuntimeError);
    // The record was sized for two channels, but the argument 0 counts as one, which makes channel
    // 1 invalid.
    EXPECT_THROW(SeriesValues::Value(two, 0, 0, 1), RuntimeError); // one channel held
    EXPECT_THROW(SeriesValues::Value(two, 3, 0, -1), RuntimeError);
}

} // namespace
