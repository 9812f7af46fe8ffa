/*
 * Splits a stream of samples and time marks into the offset and time of each sample, plus the
 * sample indexes where new sections begin. A mark sets the clock for the sample right behind it,
 * and each later sample adds one interval: a mark at second 1000 with interval 60 gives 1000,
 * 1060, 1120.
 */
#include "TimeMarkStream.h"

#include "data/MemoryImageHeader.h"

namespace TimeMarkStream {

namespace {

constexpr uint8_t kMarkBit = 0x80;
constexpr uint8_t kErased = 0xFF;

uint8_t ByteOf(std::string_view data, size_t offset) {
    return static_cast<uint8_t>(data[offset]);
}

} // namespace

std::optional<Walked> Walk(std::string_view data, size_t width, int64_t intervalSeconds, Rule rule,
                           ConvProgress& progress) {
    Walked walked;
    const size_t n = data.size();
    int64_t seconds = 0;
    size_t p = 0;
    while (p + width <= n) {
        progress.Sample(static_cast<int32_t>(p + 1), false);
        const uint8_t first = ByteOf(data, p);
        // Must precede the mark test, because 0xFF also has the mark bit set.
        if (rule.EndPair && first == kErased && ByteOf(data, p + 1) == kErased)
            break;
        if ((first & kMarkBit) && (rule.FFOpensMark || first != kErased)) {
            // A mark without a whole sample behind it ends the walk before it can open an empty
            // section.
            if (p + MarkBytes + width > n)
                break;
            // The first section gets no separator.
            if (!walked.Offsets.empty())
                walked.Separators.push_back(static_cast<int32_t>(walked.Offsets.size()));
            const std::optional<int64_t> mark = MemoryImageHeader::TimeMarkSeconds(data, p);
            if (!mark)
                return std::nullopt;
            seconds = *mark;
            p += MarkBytes;
        } else {
            seconds += intervalSeconds;
        }
        if (seconds > SampleClock::LastSecond)
            throw RuntimeError(ErrorNumber::Overflow, "Overflow");
        walked.Seconds.push_back(seconds);
        walked.Offsets.push_back(p);
        p += width;
    }
    if (n > 0) // no data, no progress to show
        progress.Sample(static_cast<int32_t>(n), true);
    return walked;
}

} // namespace TimeMarkStream
