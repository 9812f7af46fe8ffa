#pragma once

#include "core/ErrorBox.h"
#include "core/LoggerRecord.h"
#include "core/SampleClock.h"
#include "core/SeriesValues.h"
#include "data/ConvProgress.h"
#include "data/MemoryImageHeader.h"
#include "data/MvlSample.h"
#include "data/SampleDecoders.h"
#include "data/StoredValue.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The steps that every interval converter shares: header, sample area, and the
// loop that fills the series with its times, values and minimum and maximum lines.
namespace ConvFrame {

constexpr int32_t StatusConverting = 16;

struct Recording {
    int64_t StartSeconds = 0; // the first sample's time
    int64_t IntervalSeconds = 0;
};

enum class HeaderOutcome { Refused, SwitchedOff, Ready };

// Length test, start time, switched-off test, delay, interval and name. Writes
// State 4 when switched off; SampleInterval and LoggerName when ready.
HeaderOutcome ReadHeader(LoggerRecord& record, std::string_view image, MemoryImageHeader::StartLayout layout,
                         MemoryImageHeader::IntervalForm form, Recording& recording);

// The header of a read-out that stamps its samples from its own start: the
// length test, interval and name; the image's start time, delay and
// switched-off mark are not read. False when the image is too short.
bool ReadIntervalAndName(LoggerRecord& record, std::string_view image, MemoryImageHeader::IntervalForm form,
                         int64_t startSeconds, Recording& recording);

// The image from the 1-based DataStart on (ReadHeader has checked the length).
std::string_view SampleArea(std::string_view image, int32_t dataStart);

// The samples before the first occurrence of the marker; an empty marker
// leaves none.
std::string_view CutAtMarker(std::string_view area, std::string_view marker);

// The first character of the end marker, which alone ends the data of the
// one-byte forms.
std::string_view FirstMarkerCharacter(const std::string& endMarker);

// A decoder whose value depends on a sample code (below Codes) alone.
template <class Decode>
concept CodedSamples = requires(Decode& decode, size_t k, uint32_t code) {
    Decode::Codes;
    { decode.Code(k) } -> std::same_as<uint32_t>;
    { decode.ValueOf(code) } -> std::same_as<double>;
};

// The value as the decoder gives it, for forms that round by rules of their own.
struct AsDecoded {
    double operator()(double value) const { return value; }
};

// The stored value of every sample, in order, each after its progress event.
// A coded form decodes and rounds each code once.
template <class Decode, class Store>
void FillValues(std::vector<double>& values, size_t width, const Store& store, ConvProgress& progress,
                Decode& decode) {
    const size_t count = values.size();
    if constexpr (CodedSamples<Decode>) {
        constexpr double kNotDecoded = std::numeric_limits<double>::quiet_NaN(); // no value is NaN
        std::vector<double> valueOfCode(Decode::Codes, kNotDecoded);
        for (size_t k = 0; k < count; ++k) {
            progress.Sample(static_cast<int32_t>(k * width + 1), k + 1 == count);
            const uint32_t code = decode.Code(k);
            double& value = valueOfCode[code];
            if (std::isnan(value))
                value = store(decode.ValueOf(code));
            values[k] = value;
        }
    } else {
        for (size_t k = 0; k < count; ++k) {
            progress.Sample(static_cast<int32_t>(k * width + 1), k + 1 == count);
            values[k] = store(decode(k));
        }
    }
}

// Sample width, count and times of the whole samples of an area. With less
// than one whole sample the record gets State 7 (no data) and nothing else.
std::optional<size_t> PlaceSamples(LoggerRecord& record, const Recording& recording, size_t areaLength,
                                   int16_t width);

// The minimum and maximum lines of each channel, from the first sample's time
// to the last one's; IndexOffset 0.
void FinishLines(LoggerRecord& record, SeriesValues::Channels channels, const std::vector<double>& lowest,
                 const std::vector<double>& highest);

// Fills one channel from the decoder (Decode(k) is the value of sample k, or
// ValueOf(Code(k)) for a coded form), each value kept as Store gives it.
template <class Decode, class Store>
bool ConvertSamples(LoggerRecord& record, const Recording& recording, size_t areaLength, int16_t width,
                    const WorkStatusHandler& handler, Decode&& decode, const Store& store) {
    const std::optional<size_t> count = PlaceSamples(record, recording, areaLength, width);
    if (!count)
        return true;
    auto& values = record.Series.Values;
    values.resize(*count);
    const auto sampleWidth = static_cast<size_t>(width);
    ConvProgress progress(handler, record.LoggerID, StatusConverting,
                          static_cast<int32_t>(*count * sampleWidth));
    FillValues(values, sampleWidth, store, progress, decode);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    FinishLines(record, {1}, {*lowest}, {*highest});
    return true;
}

// As above, each value kept as the record's NumberFormat rounds it.
template <class Decode>
bool ConvertSamples(LoggerRecord& record, const Recording& recording, size_t areaLength, int16_t width,
                    const WorkStatusHandler& handler, Decode&& decode) {
    return ConvertSamples(record, recording, areaLength, width, handler, decode,
                          StoredValue(record.NumberFormat));
}

// Fills several channels: Decode(k, values) writes the stored values of sample
// k, channel 0 first.
template <class Decode>
bool ConvertChannels(LoggerRecord& record, const Recording& recording, size_t areaLength, int16_t width,
                     SeriesValues::Channels channels, const WorkStatusHandler& handler, Decode&& decode) {
    const std::optional<size_t> count = PlaceSamples(record, recording, areaLength, width);
    if (!count)
        return true;
    SeriesValues::Resize(record.Series, channels, *count);
    const auto sampleWidth = static_cast<size_t>(width);
    ConvProgress progress(handler, record.LoggerID, StatusConverting,
                          static_cast<int32_t>(*count * sampleWidth));
    const auto n = static_cast<size_t>(channels.Count);
    std::vector<double> lowest(n);
    std::vector<double> highest(n);
    for (size_t k = 0; k < *count; ++k) {
        progress.Sample(static_cast<int32_t>(k * sampleWidth + 1), k + 1 == *count);
        const std::span<double> values = SeriesValues::Sample(record.Series, channels, k);
        decode(k, values.data());
        for (size_t c = 0; c < n; ++c) {
            lowest[c] = k == 0 ? values[c] : std::min(lowest[c], values[c]);
            highest[c] = k == 0 ? values[c] : std::max(highest[c], values[c]);
        }
    }
    FinishLines(record, channels, lowest, highest);
    return true;
}

constexpr int16_t ByteWidth = 1;

// The one-byte forms: their bytes up to the end marker's first character, or
// the text groups of a raw data file.
template <class ByteSample>
bool ConvertBytes(LoggerRecord& record, const Recording& recording, std::string_view image, bool fromMvl,
                  const WorkStatusHandler& handler, ByteSample sample) {
    const std::string_view area = SampleArea(image, record.DataStart);
    if (fromMvl)
        return ConvertSamples(record, recording, area.size(), MvlSample::Width, handler,
                              MvlTextSample{area, MvlSample::DecimalSeparator()});
    sample.area = CutAtMarker(area, FirstMarkerCharacter(record.EndMarker));
    return ConvertSamples(record, recording, sample.area.size(), ByteWidth, handler, sample);
}

} // namespace ConvFrame
