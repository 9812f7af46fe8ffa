// Type 8.1: a scaled sensor input, such as a current loop, at a fixed interval.
#include "clsConv.h"

#include "data/ConvRun.h"
#include "data/SensorScaling.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

// Cuts the sample area at the end marker and has ConvertSamples take each two-byte word through
// RawReading and then the record's scaling.
constexpr int16_t kWordWidth = 2;

} // namespace

bool clsConv::Conv_81(int16_t Index, const std::string& Image) {
    return ConvertImage(
        Index, Image, {true, IntervalForm::ThreeBytes},
        [&](LoggerRecord& record, const Recording& recording) {
            const std::string_view area = CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
            // With less than one whole word there is nothing to scale, so the scaling is not built
            // from the record; the lambda merely fills the sampler's place.
            if (area.size() < static_cast<size_t>(kWordWidth))
                return ConvertSamples(record, recording, area.size(), kWordWidth, ChangeWorkStatus,
                                      [](size_t) { return 0.0; });
            const SensorScaling scale(record, SensorScaling::Kind::OffsetAndSign);
            return ConvertSamples(record, recording, area.size(), kWordWidth, ChangeWorkStatus,
                                  [&](size_t k) { return scale(RawReading(area, k)); });
        });
}
