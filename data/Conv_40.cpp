// Types 4.0 to 4.2: one temperature channel, one-byte samples in half degrees
// or two-byte samples in 1/256 degree, chosen by bit 0 of the flag byte.
#include "clsConv.h"

#include "data/ConvRun.h"
#include "data/ImageBytes.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr uint8_t kTwoByteFlag = 0x01;
constexpr int16_t kWordWidth = 2;
constexpr int kNegativeFromHigh = 201; // 201 reads as -55, 255 as -1
constexpr uint8_t kSpikeExemptLow = 0xF8;

struct Word {
    int high;
    int low;
    bool operator==(const Word&) const = default;
};

// High byte the whole degrees, low byte the 1/256 degrees, plus the
// calibration offset. A lone sample one degree up with a zero low byte between
// two equal neighbours is a write glitch of the logger and takes its
// predecessor's bytes; the repaired sample then is the predecessor of the next.
class WordSample {
public:
    static constexpr size_t Codes = 65536;

    WordSample(std::string_view area, double offset)
        : area_(area), count_(area.size() / kWordWidth), offset_(offset) {}

    // Samples come in order: a repair depends on the one before.
    uint32_t Code(size_t k) {
        Word word = At(k);
        if (k >= 1 && k + 2 < count_ && IsSpike(word, At(k + 1)))
            word = previous_;
        previous_ = word;
        return static_cast<uint32_t>(word.high << 8 | word.low);
    }

    double ValueOf(uint32_t code) const {
        const int high = static_cast<int>(code >> 8);
        const int whole = high < kNegativeFromHigh ? high : high - 256;
        return whole + (code & 0xFF) / 8.0 * 0.03125 + offset_;
    }

private:
    Word At(size_t k) const {
        return {static_cast<uint8_t>(area_[k * kWordWidth]), static_cast<uint8_t>(area_[k * kWordWidth + 1])};
    }

    bool IsSpike(const Word& word, const Word& next) const {
        return previous_ == next && word.low == 0 && word.high == previous_.high + 1 &&
               previous_.low != kSpikeExemptLow;
    }

    std::string_view area_;
    size_t count_;
    double offset_;
    Word previous_{};
};

} // namespace

bool clsConv::Conv_40(int16_t Index, const std::string& Image, bool FromMvl) {
    return ConvertImage(Index, Image, {true, IntervalForm::ThreeBytes},
                        [&](LoggerRecord& record, const Recording& recording) {
                            if (FromMvl || (ImageByte(Image, FlagByte) & kTwoByteFlag) == 0)
                                return ConvertBytes(record, recording, Image, FromMvl, ChangeWorkStatus,
                                                    HalfDegreeSample{{}, MarkerCode(record.EndMarker)});
                            const std::string_view words =
                                CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
                            const double offset = words.size() >= kWordWidth ? record.CalValues.at(0) : 0.0;
                            return ConvertSamples(record, recording, words.size(), kWordWidth,
                                                  ChangeWorkStatus, WordSample(words, offset));
                        });
}
