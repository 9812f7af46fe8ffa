// Types 4.0 to 4.2: one temperature channel, one-byte samples in half degrees
// or two-byte samples in 1/256 degree, chosen by bit 0 of the flag byte.
#include "clsConv.h"

#include "data/ConvRun.h"
#include "data/ImageBytes.h"
#include "data/TemperatureUnits.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr uint8_t kTwoByteFlag = 0x01;
constexpr int16_t kWordWidth = 2;

// The calibration offset is added to every value; spikes are repaired on the
// converter's own copy of the samples.
class WordSample {
public:
    static constexpr size_t Codes = 65536;

    WordSample(std::string_view area, double offset) : words_(area), offset_(offset) {}

    // Samples come in order: a repair depends on the one before.
    uint32_t Code(size_t k) {
        const size_t at = k * kWordWidth;
        TemperatureUnits::RepairSpike(words_, at);
        return static_cast<uint32_t>(static_cast<uint8_t>(words_[at]) << 8 |
                                     static_cast<uint8_t>(words_[at + 1]));
    }

    double ValueOf(uint32_t code) const {
        return TemperatureUnits::Degrees(static_cast<unsigned char>(code >> 8),
                                         static_cast<unsigned char>(code & 0xFF)) +
               offset_;
    }

private:
    std::string words_;
    double offset_;
};

} // namespace

bool clsConv::Conv_40(int16_t Index, const std::string& Image, bool FromMvl) {
    return ConvertImage(Index, Image, {true, IntervalForm::ThreeBytes},
                        [&](LoggerRecord& record, const Recording& recording) {
                            if (FromMvl || (ImageByte(Image, FlagByte) & kTwoByteFlag) == 0)
                                return ConvertBytes(record, recording, Image, FromMvl, ChangeWorkStatus,
                                                    HalfDegreeSample{{}, MarkerCode(record.EndMarker)});
                            std::string_view words =
                                CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
                            words = words.substr(0, words.size() - words.size() % kWordWidth);
                            const double offset = words.size() >= kWordWidth ? record.CalValues.at(0) : 0.0;
                            return ConvertSamples(record, recording, words.size(), kWordWidth,
                                                  ChangeWorkStatus, WordSample(words, offset));
                        });
}
