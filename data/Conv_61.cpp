// Type 6.1: acceleration on two axes, each a pulse-width count over a period
// count; a calibration read-out keeps the raw counts.
#include "clsConv.h"

#include "core/ErrorBox.h"
#include "data/ConvRun.h"
#include "platform/Clock.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr int32_t kXOnly = 1;
constexpr int32_t kYOnly = 2;
constexpr int16_t kOneAxisWidth = 4;
constexpr int16_t kBothAxesWidth = 6;
constexpr double kZeroRatio = 0.5;
constexpr double kRatioPerG = 0.04;
constexpr double kLimit = 10.0;

uint16_t Count(std::string_view area, size_t position) {
    return static_cast<uint16_t>(static_cast<uint8_t>(area[position]) << 8 |
                                 static_cast<uint8_t>(area[position + 1]));
}

// g of a count over its period; a period of 0 gives no value.
double G(double count, uint16_t period) {
    if (period == 0)
        throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    return std::clamp((count / period - kZeroRatio) / kRatioPerG, -kLimit, kLimit);
}

// One axis: its count at countAt and the period at periodAt of each sample.
struct AxisSample {
    std::string_view area;
    size_t countAt;
    size_t periodAt;
    double offset;

    double operator()(size_t k) const {
        const size_t first = k * kOneAxisWidth;
        return G(Count(area, first + countAt) + offset, Count(area, first + periodAt));
    }
};

// The start of a calibration read-out: a day before now, whatever the image says.
int64_t CalibrationStart() {
    return SampleClock::SecondsOf(OleDate::FromDateTime(platform::CurrentClock().Now())) -
           SampleClock::SecondsPerDay;
}

// X, period, Y: both axes in g, or with Raw the counts with their offsets and the period.
bool ConvertBothAxes(LoggerRecord& record, const Recording& recording, std::string_view area, bool raw,
                     const WorkStatusHandler& handler) {
    const double x = area.size() >= kBothAxesWidth ? record.CalValues.at(0) : 0.0;
    const double y = area.size() >= kBothAxesWidth ? record.CalValues.at(1) : 0.0;
    if (raw)
        return ConvertChannels(record, recording, area.size(), kBothAxesWidth,
                               SeriesValues::RawCalibrationChannels, handler, [&](size_t k, double* values) {
                                   const size_t first = k * kBothAxesWidth;
                                   values[0] = Count(area, first) + x;
                                   values[1] = Count(area, first + 4) + y;
                                   values[2] = Count(area, first + 2);
                               });
    const StoredValue store(record.NumberFormat);
    return ConvertChannels(record, recording, area.size(), kBothAxesWidth, SeriesValues::ChannelsOf(3),
                           handler, [&](size_t k, double* values) {
                               const size_t first = k * kBothAxesWidth;
                               const uint16_t period = Count(area, first + 2);
                               values[0] = store(G(Count(area, first) + x, period));
                               values[1] = store(G(Count(area, first + 4) + y, period));
                           });
}

// No axis recorded: the samples are counted and timed, their values are 0.
bool ConvertNoAxis(LoggerRecord& record, const Recording& recording, std::string_view area, bool raw,
                   const WorkStatusHandler& handler) {
    if (raw)
        return ConvertChannels(record, recording, area.size(), kBothAxesWidth,
                               SeriesValues::RawCalibrationChannels, handler, [](size_t, double*) {});
    return ConvertSamples(
        record, recording, area.size(), kBothAxesWidth, handler, [](size_t) { return 0.0; }, AsDecoded{});
}

} // namespace

bool clsConv::Conv_61(int16_t Index, const std::string& Image, bool FromMvl, bool& CalibrationRead) {
    const bool raw = CalibrationRead;
    const auto samples = [&](LoggerRecord& record, const Recording& recording) {
        if (FromMvl) // the type has no raw data file
            return false;
        const std::string_view area =
            CutAtMarker(SampleArea(Image, record.DataStart), FirstMarkerCharacter(record.EndMarker));
        const bool oneAxis = area.size() >= kOneAxisWidth;
        switch (record.ChannelSet) {
        case kXOnly:
            return ConvertSamples(record, recording, area.size(), kOneAxisWidth, ChangeWorkStatus,
                                  AxisSample{area, 0, 2, oneAxis ? record.CalValues.at(0) : 0.0});
        case kYOnly:
            return ConvertSamples(record, recording, area.size(), kOneAxisWidth, ChangeWorkStatus,
                                  AxisSample{area, 2, 0, oneAxis ? record.CalValues.at(1) : 0.0});
        case SeriesValues::BothChannels:
            return ConvertBothAxes(record, recording, area, raw, ChangeWorkStatus);
        default:
            return ConvertNoAxis(record, recording, area, raw, ChangeWorkStatus);
        }
    };
    if (!raw)
        return ConvertImage(Index, Image, {true, IntervalForm::ThreeBytes}, samples);
    return TrappedConversion(Index, [&](LoggerRecord& record) {
        Recording recording;
        return ReadIntervalAndName(record, Image, IntervalForm::ThreeBytes, CalibrationStart(), recording) &&
               samples(record, recording);
    });
}
