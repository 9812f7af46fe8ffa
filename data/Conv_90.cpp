// Type 9.0: a vehicle's event records, each with its time, the distance
// sensor's pulse count, the ignition and event flags and a code.
#include "clsConv.h"

#include "core/Rounding.h"
#include "data/ConvRun.h"
#include "data/clsEvents.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

// Offsets count from 0 within a record: the pulses take bytes 6 to 9, so the flags and the code
// close the twelve bytes.
constexpr size_t kRecordBytes = 12;
constexpr size_t kPulsesByte = 6;
constexpr size_t kFlagsByte = 10;
constexpr size_t kCodeByte = 11;
constexpr uint8_t kIgnition = 0x80;
constexpr double kOff = 0.0;
constexpr double kOn = 5.0;
constexpr double kMetresPerKm = 1000.0;

// Reads the count high byte first: 00 00 30 D4 gives 12500. The cast keeps a byte of 0x80 or more
// from being sign-extended over the higher bits.
uint32_t Pulses(std::string_view record) {
    uint32_t pulses = 0;
    for (size_t i = 0; i < 4; ++i)
        pulses = pulses << 8 | static_cast<uint8_t>(record[kPulsesByte + i]);
    return pulses;
}

} // namespace

// Every whole record becomes one event and one or two ignition samples, so SampleCount and
// EventCount differ; a sample finds its event through IntValues.
bool clsConv::Conv_90(int16_t Index, const std::string& Image) {
    return TrappedConversion(Index, [&](LoggerRecord& record) {
        if (record.DataStart < 1 || Image.size() < static_cast<size_t>(record.DataStart))
            return false;
        record.LoggerName = LoggerName(Image);
        record.SampleWidth = static_cast<int16_t>(kRecordBytes);
        const std::string_view data = CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
        // The division drops an unfinished record at the end: 30 bytes give 2.
        const size_t count = data.size() / kRecordBytes;
        if (count == 0) { // no whole record: no data, as every converter tells it
            record.State = LoggerState::StateNoData;
            return true;
        }
        // at() throws if the record carries fewer than five calibration values; FileSettings_90
        // supplies five.
        const double perPulse = record.CalValues.at(4);
        const double atBase = record.CalValues.at(1);
        SeriesRecord& s = record.Series;
        s.Times.clear();
        s.Values.clear();
        s.IntValues.clear();
        s.Events.clear();
        s.EventValues.clear();
        s.EventTimes.clear();
        // count is only the lower bound for the samples, since a record can add two.
        s.Times.reserve(count);
        s.Values.reserve(count);
        s.IntValues.reserve(count);
        record.SampleCount = 0;
        s.EventCount = 0;
        const clsEvents names;
        ConvProgress progress(ChangeWorkStatus, record.LoggerID, StatusConverting,
                              static_cast<int32_t>(count * kRecordBytes));
        bool ignitionBefore = false;
        for (size_t k = 0; k < count; ++k) {
            const std::string_view r = data.substr(k * kRecordBytes, kRecordBytes);
            progress.Sample(static_cast<int32_t>(k * kRecordBytes + 1), k + 1 == count);
            const std::optional<int64_t> seconds = StartSeconds(r, StartLayout::A);
            if (!seconds)
                return false;
            const OleDate t = SampleClock::TimeOf(*seconds);
            const auto flags = static_cast<uint8_t>(r[kFlagsByte]);
            const auto code = static_cast<uint8_t>(r[kCodeByte]);
            const bool ignition = (flags & kIgnition) != 0;
            // A rising edge is 0 then 5 at one time, a falling one 5 then 0.
            const double levels[] = {ignition ? kOff : kOn, ignition ? kOn : kOff};
            // An off record after another off record, or at the very start, needs only the closing
            // 0; the others push both levels. The states off, on, off give 0, then 0 and 5, then 5
            // and 0.
            const size_t first = ignition || ignitionBefore ? 0 : 1;
            for (size_t i = first; i < 2; ++i) {
                s.Times.push_back(t);
                s.Values.push_back(levels[i]);
                // Taken before EventCount rises, so it is the zero-based index of this record's
                // event.
                s.IntValues.push_back(s.EventCount);
                ++record.SampleCount;
            }
            s.Events.push_back({names.Name(code), code, flags});
            // Rounding comes after the base is added: 12500 pulses at 0.5 with a base of 100 give
            // 6.25 + 100, stored as 106.
            s.EventValues.push_back(RoundHalfUp(Pulses(r) * perPulse / kMetresPerKm + atBase, 0));
            s.EventTimes.push_back(t);
            ++s.EventCount;
            ignitionBefore = ignition;
        }
        record.IndexOffset = 0;
        return true;
    });
}
