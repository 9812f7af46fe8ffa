// Type 5.1: humidity and temperature, each of which can be switched off; one
// inverted byte per channel and sample.
#include "clsConv.h"

#include "core/Rounding.h"
#include "data/ConvRun.h"

#include <array>

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

// Turns inverted bytes into humidity and temperature by two fixed formulas, each with its own
// limits and rounding. The channel set chooses the path: a single channel goes through
// ChannelSample with its formula, both channels go through two tables filled beforehand, and any
// other set yields zeros. The single-channel and zero paths pass AsDecoded to ConvertSamples.
constexpr int32_t kHumidityOnly = 1;
constexpr int32_t kTemperatureOnly = 2;
constexpr int16_t kBothWidth = 2;
constexpr int kCodes = 256;

int Reading(uint32_t byte) {
    return 255 - static_cast<int>(byte);
}

// Whole percent, whatever the record's number format.
double Humidity(uint32_t byte) {
    const double x = Reading(byte);
    // Byte 155 reads 100: -12.84 + 68 - 7.981 = 47.179, which is kept as 47 %.
    const double humidity = (-12.84 + 0.68 * x) + (-0.0007981 * x * x);
    return DecimalRounder(0)(std::clamp(humidity, 1.0, 100.0));
}

// Tenths of a degree, whatever the record's number format.
double Temperature(uint32_t byte) {
    // The readings 0 to 255 span -20 to 80 degrees: byte 255 gives -20, byte 0 gives 80, and byte
    // 153, reading 102, gives 20.
    const double temperature = (100.0 / 255.0) * Reading(byte) - 20.0;
    return DecimalRounder(1)(std::clamp(temperature, -20.0, 80.0));
}

// Serves either channel when it is recorded alone; the function pointer carries the formula, and a
// value depends on nothing but its byte.
struct ChannelSample {
    static constexpr size_t Codes = kCodes;
    std::string_view area;
    double (*value)(uint32_t byte);

    uint32_t Code(size_t k) const { return static_cast<uint8_t>(area[k]); }
    double ValueOf(uint32_t code) const { return value(code); }
};

using Table = std::array<double, kCodes>;

Table TableOf(double (*value)(uint32_t byte)) {
    Table table{};
    // The counter is wider than a byte because it has to reach 256 to end the loop.
    for (uint32_t byte = 0; byte < kCodes; ++byte)
        table[byte] = value(byte);
    return table;
}

// No channel recorded: the samples are counted and timed, their values are 0.
double NoChannel(size_t) {
    return 0.0;
}

} // namespace

bool clsConv::Conv_51(int16_t Index, const std::string& Image) {
    return ConvertImage(
        Index, Image, {true, IntervalForm::ThreeBytes},
        [&](LoggerRecord& record, const Recording& recording) {
            const std::string_view area =
                CutAtMarker(SampleArea(Image, record.DataStart), FirstMarkerCharacter(record.EndMarker));
            if (record.ChannelSet == kHumidityOnly || record.ChannelSet == kTemperatureOnly)
                return ConvertSamples(
                    record, recording, area.size(), ByteWidth, ChangeWorkStatus,
                    ChannelSample{area, record.ChannelSet == kHumidityOnly ? Humidity : Temperature},
                    AsDecoded{});
            // Any other set still takes two bytes per sample, so the sample count matches that of
            // a recording with both channels.
            if (record.ChannelSet != SeriesValues::BothChannels)
                return ConvertSamples(record, recording, area.size(), kBothWidth, ChangeWorkStatus, NoChannel,
                                      AsDecoded{});
            // Each formula runs 256 times here instead of once per sample.
            const Table humidity = TableOf(Humidity);
            const Table temperature = TableOf(Temperature);
            return ConvertChannels(record, recording, area.size(), kBothWidth, SeriesValues::ChannelsOf(3),
                                   ChangeWorkStatus, [&](size_t k, double* values) {
                                       // Humidity comes first in each pair: sample 3 has it in
                                       // byte 6 and its temperature in byte 7.
                                       values[0] = humidity[static_cast<uint8_t>(area[k * kBothWidth])];
                                       values[1] =
                                           temperature[static_cast<uint8_t>(area[k * kBothWidth + 1])];
                                   });
        });
}
