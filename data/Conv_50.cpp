// Type 5.0: one humidity channel, one byte per sample, scaled by the logger's
// two-point calibration; a calibration read-out keeps the raw readings.
#include "clsConv.h"

#include "data/ConvRun.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

// Turns bytes, or the text samples of an mvl, into humidity held between 0 and 100 %. The
// conversion first narrows the sample area, then hands ConvertSamples the sampler that fits the
// source. A calibration read-out passes through the same samplers with their raw flag set, which
// skips both the scaling and the limits.
constexpr int kRawZero = 11;
constexpr char kCalibrationStart = '\x04';
constexpr double kLowest = 0.0;
constexpr double kHighest = 100.0;

double Limited(double value) {
    return std::clamp(value, kLowest, kHighest);
}

struct HumiditySample {
    static constexpr size_t Codes = 256;
    std::string_view area;
    bool raw;
    double slope;  // raw counts per percent; none when not above 0
    double atZero; // raw count at 0 %

    // The cast keeps bytes from 0x80 up positive where char is signed.
    uint32_t Code(size_t k) const { return static_cast<uint8_t>(area[k]); }
    double ValueOf(uint32_t code) const {
        const double reading = static_cast<int>(code) - kRawZero;
        if (raw)
            return reading;
        // With slope 2 and atZero 20, byte 131 reads 120 and gives (120 - 20) / 2 = 50 %. A slope
        // of 0 or less is not divided by; the same byte then gives 100.
        return Limited(slope > 0 ? (reading - atZero) / slope : reading - atZero);
    }
};

struct LimitedMvlSample {
    MvlTextSample text;
    bool raw;

    double operator()(size_t k) const { return raw ? text(k) : Limited(text(k)); }
};

// A calibration read-out's readings begin after the first byte of value 4.
std::string_view AfterCalibrationStart(std::string_view area) {
    const size_t start = area.find(kCalibrationStart);
    return start == std::string_view::npos ? area : area.substr(start + 1);
}

} // namespace

bool clsConv::Conv_50(int16_t Index, const std::string& Image, bool FromMvl, bool CalibrationRead) {
    return ConvertImage(Index, Image, {true, IntervalForm::ThreeBytes},
                        [&](LoggerRecord& record, const Recording& recording) {
                            std::string_view area = SampleArea(Image, record.DataStart);
                            // Cut before the calibration start is looked for, so a byte 4 behind
                            // the marker is not taken for it. Mvl text is not cut at the marker.
                            if (!FromMvl)
                                area = CutAtMarker(area, FirstMarkerCharacter(record.EndMarker));
                            if (CalibrationRead)
                                area = AfterCalibrationStart(area);
                            if (FromMvl)
                                return ConvertSamples(
                                    record, recording, area.size(), MvlSample::Width, ChangeWorkStatus,
                                    LimitedMvlSample{{area, MvlSample::DecimalSeparator()}, CalibrationRead});
                            HumiditySample sample{area, CalibrationRead, 0.0, 0.0};
                            // The calibration values are asked for only when a byte will be
                            // scaled, so a read-out or an empty area does not depend on them.
                            if (!CalibrationRead && !area.empty()) {
                                sample.slope = record.CalValues.at(0);
                                sample.atZero = record.CalValues.at(1);
                            }
                            return ConvertSamples(record, recording, area.size(), ByteWidth, ChangeWorkStatus,
                                                  sample);
                        });
}
