#include "ConvFrame.h"

#include "core/EndOfData.h"

namespace ConvFrame {

using namespace MemoryImageHeader;

HeaderOutcome ReadHeader(LoggerRecord& record, std::string_view image, StartLayout layout, IntervalForm form,
                         Recording& recording) {
    if (record.DataStart < 1 || image.size() < static_cast<size_t>(record.DataStart))
        return HeaderOutcome::Refused;
    const std::optional<int64_t> start = StartSeconds(image, layout);
    if (!start)
        return HeaderOutcome::Refused;
    if (IsSwitchedOff(image)) {
        record.State = LoggerState::StateSwitchedOff;
        return HeaderOutcome::SwitchedOff;
    }
    recording.StartSeconds = *start + (layout == StartLayout::A ? DelaySeconds(image) : 0);
    recording.IntervalSeconds = IntervalSeconds(image, form);
    record.SampleInterval = OleDate::FromSeconds(static_cast<double>(recording.IntervalSeconds));
    record.LoggerName = LoggerName(image);
    return HeaderOutcome::Ready;
}

std::string_view SampleArea(std::string_view image, int32_t dataStart) {
    return image.substr(static_cast<size_t>(dataStart) - 1);
}

std::string_view CutAtMarker(std::string_view area, std::string_view marker) {
    if (marker.empty())
        return area.substr(0, 0);
    const size_t end = EndOfData::FindMarker(area, marker);
    return end == std::string_view::npos ? area : area.substr(0, end);
}

std::string_view FirstMarkerCharacter(const std::string& endMarker) {
    return std::string_view(endMarker).substr(0, 1);
}

} // namespace ConvFrame
