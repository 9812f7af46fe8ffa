// Type 8.0: a DC voltage, one byte per sample scaled by the logger's reference
// voltage.
#include "clsConv.h"

#include "data/ConvRun.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr double kSteps = 254.0;
constexpr double kHighest = 2.5;

// Byte 1 is 0 V, byte 255 the reference; the logger's input ends at 2.5 V.
struct VoltageSample {
    static constexpr size_t Codes = 256;
    std::string_view area;
    double reference = 0.0;

    uint32_t Code(size_t k) const { return static_cast<uint8_t>(area[k]); }
    double ValueOf(uint32_t code) const {
        return std::clamp(reference / kSteps * (static_cast<double>(code) - 1.0), 0.0, kHighest);
    }
};

} // namespace

bool clsConv::Conv_80(int16_t Index, const std::string& Image, bool FromMvl) {
    if (FromMvl) // the type has no raw data file
        return false;
    return ConvertImage(
        Index, Image, {true, IntervalForm::ThreeBytes},
        [&](LoggerRecord& record, const Recording& recording) {
            VoltageSample sample;
            sample.area =
                CutAtMarker(SampleArea(Image, record.DataStart), FirstMarkerCharacter(record.EndMarker));
            if (!sample.area.empty())
                sample.reference = record.CalValues.at(0);
            return ConvertSamples(record, recording, sample.area.size(), ByteWidth, ChangeWorkStatus, sample);
        });
}
