// Types 9.3 and 3.1: the pulses counted in each interval times the pulse
// factor, and the logger's running counter.
#include "clsConv.h"

#include "data/ConvRun.h"
#include "data/ImageBytes.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr size_t kCounterByte = 48;
constexpr size_t kCounterBytes = 4;
constexpr int16_t kWordWidth = 2;

// Reads four bytes from offset 48, high byte first; ImageByte throws if the image ends before byte
// 51.
uint32_t Counter(std::string_view image) {
    uint32_t counter = 0;
    for (size_t i = 0; i < kCounterBytes; ++i)
        counter = counter << 8 | ImageByte(image, kCounterByte + i);
    return counter;
}

} // namespace

bool clsConv::Conv_93(int16_t Index, const std::string& Image) {
    return ConvertImage(
        Index, Image, {false, IntervalForm::ThreeBytes},
        [&](LoggerRecord& record, const Recording& recording) {
            // One factor scales both the counter and the samples, so the two stay comparable;
            // FileSettings_93 puts it at index 0.
            const double factor = record.CalValues.at(0);
            record.CounterReading = Counter(Image) * factor;
            const std::string_view area = CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
            return ConvertSamples(
                record, recording, area.size(), kWordWidth, ChangeWorkStatus, [&](size_t k) {
                    // Interval k is the big-endian word at byte 2k: 01 2C is 300 pulses, and a
                    // factor of 0.5 makes it 150.
                    return (static_cast<uint8_t>(area[2 * k]) << 8 | static_cast<uint8_t>(area[2 * k + 1])) *
                           factor;
                });
        });
}
