#pragma once

#include "core/ErrorBox.h"
#include "core/LoggerRecord.h"
#include "core/SampleClock.h"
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

// The stored value of every sample, in order, each after its progress event.
// A coded form decodes and rounds each code once.
template <class Decode>
void FillValues(std::vector<double>& values, size_t width, const StoredValue& store, ConvProgress& progress,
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

// Fills the series from the decoder (Decode(k) is the value of sample k, or
// ValueOf(Code(k)) for a coded form). With less than one whole sample the
// record gets State 7 (no data) and the series stay as they were.
template <class Decode>
bool ConvertSamples(LoggerRecord& record, const Recording& recording, size_t areaLength, int16_t width,
                    const WorkStatusHandler& handler, Decode&& decode) {
    record.SampleWidth = width;
    const auto sampleWidth = static_cast<size_t>(width);
    const size_t usable = areaLength - areaLength % sampleWidth;
    if (usable < sampleWidth) {
        record.State = LoggerState::StateNoData;
        return true;
    }
    const size_t count = usable / sampleWidth;
    const int64_t first = recording.StartSeconds;
    const int64_t step = recording.IntervalSeconds;
    if (usable > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        first + step * static_cast<int64_t>(count - 1) > SampleClock::LastSecond)
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");

    record.SampleCount = static_cast<int32_t>(count);
    auto& times = record.Series.Times;
    auto& values = record.Series.Values;
    times.resize(count);
    values.resize(count);
    for (size_t k = 0; k < count; ++k)
        times[k] = SampleClock::TimeOf(first + step * static_cast<int64_t>(k));
    ConvProgress progress(handler, record.LoggerID, StatusConverting, static_cast<int32_t>(usable));
    FillValues(values, sampleWidth, StoredValue(record.NumberFormat), progress, decode);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    for (SeriesRecord* line : {&record.SeriesX, &record.SeriesY}) {
        line->Times.assign({times.front(), times.back()});
        line->Values.assign(2, line == &record.SeriesX ? *lowest : *highest);
    }
    record.IndexOffset = 0;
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
