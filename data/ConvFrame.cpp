/*
 * Carries the steps of a conversion that do not depend on the sample decoder. The header goes into
 * the record and a Recording, the image is cut to its sample area, PlaceSamples sets the count and
 * times, and FinishLines adds the minimum and maximum lines once the values are known. The order
 * matters: SampleArea relies on the tested DataStart, and FinishLines reads the times that
 * PlaceSamples wrote. The areas are views into the image, which must outlive them.
 */
#include "ConvFrame.h"

#include "core/EndOfData.h"

#include <limits>

namespace ConvFrame {

using namespace MemoryImageHeader;

HeaderOutcome ReadHeader(LoggerRecord& record, std::string_view image, StartLayout layout, IntervalForm form,
                         Recording& recording) {
    // DataStart is 1-based, so the image must hold at least that byte: with DataStart 65, 65 bytes
    // pass and leave a one-byte area.
    if (record.DataStart < 1 || image.size() < static_cast<size_t>(record.DataStart))
        return HeaderOutcome::Refused;
    // An unreadable start time refuses the image before the switched-off test, so State is not
    // changed then.
    const std::optional<int64_t> start = StartSeconds(image, layout);
    if (!start)
        return HeaderOutcome::Refused;
    if (IsSwitchedOff(image)) {
        record.State = LoggerState::StateSwitchedOff;
        return HeaderOutcome::SwitchedOff;
    }
    // The delay moves the first sample's time only in layout A.
    ReadIntervalAndName(record, image, form, *start + (layout == StartLayout::A ? DelaySeconds(image) : 0),
                        recording);
    return HeaderOutcome::Ready;
}

bool ReadIntervalAndName(LoggerRecord& record, std::string_view image, IntervalForm form,
                         int64_t startSeconds, Recording& recording) {
    // Tested here as well because this function can be called without ReadHeader.
    if (record.DataStart < 1 || image.size() < static_cast<size_t>(record.DataStart))
        return false;
    recording.StartSeconds = startSeconds;
    recording.IntervalSeconds = IntervalSeconds(image, form);
    record.SampleInterval = OleDate::FromSeconds(static_cast<double>(recording.IntervalSeconds));
    record.LoggerName = LoggerName(image);
    return true;
}

std::optional<size_t> PlaceSamples(LoggerRecord& record, const Recording& recording, size_t areaLength,
                                   int16_t width) {
    record.SampleWidth = width;
    const auto sampleWidth = static_cast<size_t>(width);
    // Bytes of an incomplete last sample are dropped: 7 bytes at width 2 leave 6 and give 3
    // samples. The width must not be zero.
    const size_t usable = areaLength - areaLength % sampleWidth;
    if (usable < sampleWidth) {
        record.State = LoggerState::StateNoData;
        return std::nullopt;
    }
    const size_t count = usable / sampleWidth;
    const int64_t first = recording.StartSeconds;
    const int64_t step = recording.IntervalSeconds;
    // The byte length has to fit 32 bits because progress positions are byte positions. The last
    // sample lies count - 1 steps after the first. Both are tested before the count and times are
    // written.
    if (usable > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        first + step * static_cast<int64_t>(count - 1) > SampleClock::LastSecond)
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");
    record.SampleCount = static_cast<int32_t>(count);
    auto& times = record.Series.Times;
    times.resize(count);
    for (size_t k = 0; k < count; ++k)
        times[k] = SampleClock::TimeOf(first + step * static_cast<int64_t>(k));
    return count;
}

// SeriesX becomes the minimum line and SeriesY the maximum line, each with two points of equal
// value per channel. Times must not be empty; a single sample gives both points the same time. A
// vector shorter than the channel count makes at() throw.
void FinishLines(LoggerRecord& record, SeriesValues::Channels channels, const std::vector<double>& lowest,
                 const std::vector<double>& highest) {
    const auto& times = record.Series.Times;
    for (SeriesRecord* line : {&record.SeriesX, &record.SeriesY}) {
        line->Times.assign({times.front(), times.back()});
        SeriesValues::Resize(*line, channels, 2);
        const std::vector<double>& ends = line == &record.SeriesX ? lowest : highest;
        for (int32_t c = 0; c < channels.Count; ++c)
            for (size_t point : {0u, 1u})
                SeriesValues::Value(*line, channels, point, c) = ends.at(static_cast<size_t>(c));
    }
    record.IndexOffset = 0;
}

std::string_view SampleArea(std::string_view image, int32_t dataStart) {
    return image.substr(static_cast<size_t>(dataStart) - 1);
}

std::string_view CutAtMarker(std::string_view area, std::string_view marker) {
    if (marker.empty())
        return area.substr(0, 0);
    const size_t end = EndOfData::FindMarker(area, marker);
    // Without a marker the whole area counts as samples.
    return end == std::string_view::npos ? area : area.substr(0, end);
}

std::string_view FirstMarkerCharacter(const std::string& endMarker) {
    // An empty end marker gives an empty view, for which CutAtMarker leaves no samples.
    return std::string_view(endMarker).substr(0, 1);
}

} // namespace ConvFrame
