// Types 5.2 and 5.3: humidity and temperature as the sensor's 16-bit words, in
// sections that the stream's time marks begin.
#include "clsConv.h"

#include "data/SectionedFrame.h"

#include <optional>

using TimeMarkStream::WordAt;

namespace {

// The word the sensor gives when it has no reading; stored as a code outside the limits.
constexpr uint16_t kNoReading = 16384;
constexpr double kNoHumidity = 110.0;
constexpr double kNoTemperature = 150.0;

double Temperature(uint16_t y) {
    if (y == kNoReading)
        return kNoTemperature;
    return std::clamp(-38.4 + 0.0098 * y, -20.0, 85.0);
}

// With the same sample's temperature (limited, not rounded) the reading is compensated.
double Humidity(uint16_t x, std::optional<double> temperature) {
    if (x == kNoReading)
        return kNoHumidity;
    double h = -4.0 + 0.0405 * x - 0.0000028 * x * x;
    if (temperature)
        h += (*temperature - 25.0) * (0.01 + 0.00008 * x);
    return std::clamp(h, 2.0, 99.0);
}

} // namespace

bool clsConv::Conv_52(int16_t Index, const std::string& Image) {
    return SectionedFrame::Convert(Index, Image, ChangeWorkStatus,
                                   [](LoggerRecord& record, std::string_view data) {
                                       const StoredValue store(record.NumberFormat);
                                       const int32_t channelSet = record.ChannelSet;
                                       return [store, channelSet, data](size_t p, double* values) {
                                           switch (channelSet) {
                                           case SectionedFrame::kFirstOnly:
                                               values[0] = store(Humidity(WordAt(data, p), std::nullopt));
                                               break;
                                           case SectionedFrame::kSecondOnly:
                                               values[0] = store(Temperature(WordAt(data, p)));
                                               break;
                                           case SeriesValues::BothChannels: {
                                               const double t = Temperature(WordAt(data, p + 2));
                                               values[1] = store(t);
                                               values[0] = store(Humidity(WordAt(data, p), t));
                                               break;
                                           }
                                           default: // no channel recorded
                                               values[0] = 0.0;
                                               break;
                                           }
                                       };
                                   });
}
