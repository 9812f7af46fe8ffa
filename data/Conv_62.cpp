// Type 6.2: shocks in hundredths of g and temperature in signed tenths, in the
// sectioned stream of types 5.2 and 5.3.
#include "clsConv.h"

#include "data/SectionedFrame.h"

using TimeMarkStream::WordAt;

namespace {

constexpr uint16_t kNegative = 0x4000;

// Bit 14 is the sign of a word in tenths.
double SignedTenths(uint16_t w) {
    return (w & kNegative) ? -(w - kNegative) / 10.0 : w / 10.0;
}

} // namespace

bool clsConv::Conv_62(int16_t Index, const std::string& Image) {
    return SectionedFrame::Convert(
        Index, Image, ChangeWorkStatus, [](LoggerRecord& record, std::string_view data) {
            const StoredValue store(record.NumberFormat);
            const int32_t channelSet = record.ChannelSet;
            return [store, channelSet, data](size_t p, double* values) {
                switch (channelSet) {
                case SectionedFrame::kFirstOnly:
                case SectionedFrame::kSecondOnly:
                    values[0] = store(SignedTenths(WordAt(data, p)));
                    break;
                case SeriesValues::BothChannels: // the first word belongs to channel 1
                    values[1] = store(WordAt(data, p) / 100.0);
                    values[0] = store(SignedTenths(WordAt(data, p + 2)));
                    break;
                default: // no channel recorded
                    values[0] = 0.0;
                    break;
                }
            };
        });
}
