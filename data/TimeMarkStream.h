#pragma once

#include "core/ErrorBox.h"
#include "core/LoggerRecord.h"
#include "core/SampleClock.h"
#include "core/SeriesValues.h"
#include "data/ConvFrame.h"
#include "data/ConvProgress.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The sample streams that carry their own time: samples one interval apart,
// and six-byte time marks, each followed by the sample taken at its time,
// that start a new section of the recording. Only whole records are read:
// a mark or a sample that reaches past the data is left out.
namespace TimeMarkStream {

constexpr size_t MarkBytes = 6;

struct Rule {
    bool FFOpensMark; // a first byte 0xFF opens a mark too; else it is a sample
    bool EndPair;     // FF FF at a record's start ends the stream
};

struct Walked {
    std::vector<int64_t> Seconds; // of each sample
    std::vector<size_t> Offsets;  // of each sample in the data
    std::vector<int32_t> Separators;
};

// The records of the data in steps of width: samples before the first mark
// from the zero date plus one interval on. Nothing when a mark is not two
// decimal digits per byte or makes no date.
std::optional<Walked> Walk(std::string_view data, size_t width, int64_t intervalSeconds, Rule rule,
                           ConvProgress& progress);

// Puts the walked samples into the record: SampleCount, times, separators,
// the values that Decode(offset, values) writes for each channel, channel 0
// first, and the minimum and maximum lines. Without a sample State 7.
template <class Decode>
void Fill(LoggerRecord& record, const Walked& walked, SeriesValues::Channels channels, Decode&& decode) {
    record.Separators.Indexes = walked.Separators;
    record.Separators.Count = static_cast<int32_t>(walked.Separators.size());
    const size_t count = walked.Offsets.size();
    if (count == 0) {
        record.State = LoggerState::StateNoData;
        return;
    }
    record.SampleCount = static_cast<int32_t>(count);
    record.Series.Times.resize(count);
    SeriesValues::Resize(record.Series, channels, count);
    const auto n = static_cast<size_t>(channels.Count);
    std::vector<double> lowest(n);
    std::vector<double> highest(n);
    for (size_t k = 0; k < count; ++k) {
        record.Series.Times[k] = SampleClock::TimeOf(walked.Seconds[k]);
        const std::span<double> values = SeriesValues::Sample(record.Series, channels, k);
        decode(walked.Offsets[k], values.data());
        for (size_t c = 0; c < n; ++c) {
            lowest[c] = k == 0 ? values[c] : std::min(lowest[c], values[c]);
            highest[c] = k == 0 ? values[c] : std::max(highest[c], values[c]);
        }
    }
    ConvFrame::FinishLines(record, channels, lowest, highest);
}

// A big-endian word of the data.
inline uint16_t WordAt(std::string_view data, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(data[offset]) << 8 |
                                 static_cast<uint8_t>(data[offset + 1]));
}

} // namespace TimeMarkStream
