/*
 * Turns a logger's memory into a number of samples and that number into a date. BytesPerSample
 * picks the sample width from the type code and the dialog's choices; EndOfRecording divides the
 * usable bytes by that width and adds the resulting span to the start. EndText then formats the
 * result with the regional settings.
 */
#include "EndOfRecording.h"

#include "StartTimeRules.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"

#include <algorithm>
#include <initializer_list>

namespace start_rules {
namespace {

using namespace LoggerType;

constexpr int64_t kBytesPerKb = 1024;

bool IsOneOf(float version, std::initializer_list<float> codes) {
    return std::find(codes.begin(), codes.end(), version) != codes.end();
}

bool FineResolution(const SampleChoices& c) {
    return c.resolutionOption == 0 || c.resolutionOption == 1;
}

} // namespace

// Codes are compared exactly as floats, so the caller has to pass one of the LoggerType constants
// and not a computed number.
std::optional<int> BytesPerSample(float version, const SampleChoices& c) {
    if (IsOneOf(version, {V15, V30, V50, V80}))
        return 1;
    if (IsOneOf(version, {V40, V41, V42, V45}))
        return FineResolution(c) ? 2 : 1;
    if (IsOneOf(version, {V43, V81, V82, V83, V93, V31}))
        return 2;
    if (version == V51)
        return c.bothChannels ? 2 : 1;
    if (IsOneOf(version, {V52, V53, V62}))
        return c.bothChannels ? 4 : 2;
    if (version == V61)
        return c.bothChannels ? 6 : 4;
    return std::nullopt;
}

std::optional<QDateTime> EndOfRecording(const MemoryOfLogger& memory, int bytesPerSample, const QTime& interval,
                                        const QDateTime& start) {
    // In 64 bits: a memory above 2 GB would overflow 32.
    const int64_t usable = int64_t{memory.memorySizeKb} * kBytesPerKb - (int64_t{memory.dataStart} - 1);
    // Stays fractional: 5 usable bytes at 2 per sample count as 2.5 samples.
    const double samples = static_cast<double>(usable) / bytesPerSample;
    if (samples < 1.0)
        return std::nullopt;
    // The first sample falls on the start itself, so n samples span n - 1 intervals: 16256 samples
    // a minute apart last 975300 seconds.
    const double seconds =
        std::min((samples - 1.0) * IntervalSeconds(interval), kLongestRecordingSeconds);
    return start.addSecs(static_cast<qint64>(RoundHalfToEven(seconds)));
}

QString EndText(const QDateTime& end) {
    return end.date().toString(modGlobal.DateFormat) + u' ' + LocaleService::LongTimeText(end.time());
}

} // namespace start_rules
