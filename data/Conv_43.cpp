// Type 4.3: one thermocouple channel, two-byte samples in 1/32 °C plus the
// logger's reference, in steps of half a degree.
#include "clsConv.h"

#include "core/Rounding.h"
#include "data/ConvRun.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr int16_t kWordWidth = 2;
constexpr double kStepsPerDegree = 32.0;
constexpr double kLowest = 0.0;
constexpr double kHighest = 1020.0;
constexpr int16_t kHalfDegreeStep = 5;
constexpr size_t kReference = 2;

// Words from 0x8000 up are unsigned too: far above the sensor's range, they
// are held at its top.
struct ThermocoupleSample {
    static constexpr size_t Codes = 65536;
    std::string_view area;
    double reference;
    int32_t decimals;
    DecimalRounder kept{decimals};

    uint32_t Code(size_t k) const {
        return static_cast<uint32_t>(static_cast<uint8_t>(area[k * kWordWidth]) << 8 |
                                     static_cast<uint8_t>(area[k * kWordWidth + 1]));
    }
    double ValueOf(uint32_t code) const {
        const double degrees = std::clamp(code / kStepsPerDegree + reference, kLowest, kHighest);
        // The step's last addition can leave a binary remainder; the value is kept as its decimal.
        return kept(RoundToStep(degrees, decimals, kHalfDegreeStep));
    }
};

} // namespace

bool clsConv::Conv_43(int16_t Index, const std::string& Image) {
    return ConvertImage(
        Index, Image, {true, IntervalForm::ThreeBytes},
        [&](LoggerRecord& record, const Recording& recording) {
            const std::string_view words = CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
            const double reference = words.size() >= kWordWidth ? record.CalValues.at(kReference) : 0.0;
            return ConvertSamples(record, recording, words.size(), kWordWidth, ChangeWorkStatus,
                                  ThermocoupleSample{words, reference, record.Decimals}, AsDecoded{});
        });
}
