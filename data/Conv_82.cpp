// Type 8.2: a scaled sensor input whose stream carries its own time marks.
#include "clsConv.h"

#include "data/ConvRun.h"
#include "data/SensorScaling.h"
#include "data/TimeMarkStream.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

// Works in two passes: Walk goes through the stream with its time marks and yields the samples'
// offsets, then Fill writes the record from that result, calling back for the values. Both passes
// must see the same cut data, since the offsets point into it.
constexpr size_t kWordWidth = 2;
// Any first byte with bit 7 opens a mark, 0xFF too; only the end marker ends the stream.
constexpr TimeMarkStream::Rule kStream{true, false};

} // namespace

bool clsConv::Conv_82(int16_t Index, const std::string& Image) {
    return TrappedConversion(Index, [&](LoggerRecord& record) {
        Recording recording;
        if (!ReadIntervalAndName(record, Image, IntervalForm::ThreeBytes, 0, recording))
            return false;
        record.Separators = {};
        record.SampleWidth = static_cast<int16_t>(kWordWidth);
        std::string_view data = CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
        // Leaves whole words only: 9 bytes become 8.
        data = data.substr(0, data.size() - data.size() % kWordWidth);
        ConvProgress progress(ChangeWorkStatus, record.LoggerID, StatusConverting,
                              static_cast<int32_t>(data.size()));
        const auto walked =
            TimeMarkStream::Walk(data, kWordWidth, recording.IntervalSeconds, kStream, progress);
        if (!walked)
            return false;
        // An empty walk still goes through Fill and counts as success, but the scaling is not
        // built from the record.
        if (walked->Offsets.empty()) {
            TimeMarkStream::Fill(record, *walked, {1}, [](size_t, double*) {});
            return true;
        }
        const SensorScaling scale(record, SensorScaling::Kind::Limited);
        const StoredValue store(record.NumberFormat);
        // Here p is a byte offset into the data, not a sample number, so WordAt takes it
        // unmultiplied.
        TimeMarkStream::Fill(record, *walked, {1}, [&](size_t p, double* values) {
            values[0] = store(scale(TimeMarkStream::WordAt(data, p)));
        });
        return true;
    });
}
