// Type 4.5: one temperature channel whose stream of two-byte units also
// carries event records with their date and time; the events set the time axis.
#include "clsConv.h"

#include "core/Windows1252.h"
#include "data/ConvRun.h"
#include "data/StoredValue.h"
#include "data/TemperatureUnits.h"
#include "data/clsEvents.h"

#include <optional>

using namespace ConvFrame;
using namespace MemoryImageHeader;
using TemperatureUnits::UnitWidth;

namespace {

// Walks the stream once from front to back, and each unit's second byte decides whether it is a
// sample or the head of an eight-byte event. A running time in seconds joins the two: an event
// sets it, and a sample takes it and then moves it on by the recording interval. The series is
// emptied before the walk and filled during it; the lines, the closing event and the event values
// follow once the lowest value is known.
constexpr size_t kTextStart = 48;
constexpr size_t kTextEnd = 1024;
constexpr char kTextEndByte = '\xFF';
constexpr unsigned char kEventMark = 2;
constexpr size_t kEventBytes = 8;
constexpr size_t kEventTime = 2;
constexpr int16_t kClosingEvent = 51;
constexpr double kEventsBelowMinimum = 1.0;

// The text area up to its first 0xFF.
QString FreeText(std::string_view image) {
    const std::string_view area = image.substr(kTextStart, kTextEnd - kTextStart);
    // Without an 0xFF, find gives npos and substr keeps the whole area.
    return FromWindows1252(area.substr(0, area.find(kTextEndByte)));
}

void ClearSeries(SeriesRecord& s) {
    s.Times.clear();
    s.Values.clear();
    s.IntValues.clear();
    s.Events.clear();
    s.EventValues.clear();
    s.EventTimes.clear();
    s.EventCount = 0;
}

} // namespace

bool clsConv::Conv_45(int16_t Index, const std::string& Image) {
    return TrappedConversion(Index, [&](LoggerRecord& record) {
        Recording recording;
        if (record.DataStart <= static_cast<int32_t>(kTextEnd) ||
            !ReadIntervalAndName(record, Image, IntervalForm::ThreeBytes, 0, recording))
            return false;
        record.ChargeText = FreeText(Image);
        record.SampleWidth = static_cast<int16_t>(UnitWidth);
        // A copy, because RepairSpike is handed the units themselves while the image is const.
        std::string units(CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker));
        // An odd last byte is dropped, 7 bytes becoming 6, so that units[at + 1] below stays
        // inside the string.
        units.resize(units.size() - units.size() % UnitWidth);
        SeriesRecord& s = record.Series;
        ClearSeries(s);
        const size_t n = units.size();
        s.Times.reserve(n / UnitWidth);
        s.Values.reserve(n / UnitWidth);
        const StoredValue store(record.NumberFormat);
        std::optional<clsEvents> names; // made at the first event
        ConvProgress progress(ChangeWorkStatus, record.LoggerID, StatusConverting, static_cast<int32_t>(n));
        int64_t now = 0; // samples before the first event count from the zero date
        double lowest = 0.0;
        double highest = 0.0;
        for (size_t at = 0; at < n;) {
            // Must come before the two bytes are read, so that they are taken from the unit as it
            // stands after the repair.
            TemperatureUnits::RepairSpike(units, at);
            const auto high = static_cast<unsigned char>(units[at]);
            const auto low = static_cast<unsigned char>(units[at + 1]);
            progress.Sample(static_cast<int32_t>(at + 1),
                            at + (low == kEventMark ? kEventBytes : UnitWidth) >= n);
            if (low == kEventMark) {
                // An event cut off by the end fails the whole conversion: with 12 bytes and a mark
                // in the unit at 6, 6 + 8 is past 12.
                if (at + kEventBytes > n)
                    return false;
                const std::optional<int64_t> time = TimeMarkSeconds(units, at + kEventTime);
                if (!time)
                    return false;
                now = *time;
                if (!names)
                    names.emplace();
                s.Events.push_back({names->Name(high), high, 0});
                s.EventTimes.push_back(SampleClock::TimeOf(now));
                at += kEventBytes;
                continue;
            }
            const double value = store(TemperatureUnits::Degrees(high, low));
            // The first sample sets both lines; starting from 0 would give a series of 18 to 20 a
            // lowest value of 0.
            lowest = s.Values.empty() ? value : std::min(lowest, value);
            highest = s.Values.empty() ? value : std::max(highest, value);
            // Tested when a sample needs the time, so the step after the last sample may pass the
            // limit without failing.
            if (now > SampleClock::LastSecond)
                return false;
            s.Times.push_back(SampleClock::TimeOf(now));
            s.Values.push_back(value);
            now += recording.IntervalSeconds;
            at += UnitWidth;
        }
        if (s.Values.empty()) { // event records only: no data, as every converter tells it
            ClearSeries(s);
            record.State = LoggerState::StateNoData;
            return true;
        }
        FinishLines(record, {1}, {lowest}, {highest});
        if (!names)
            names.emplace();
        // Placed at the last sample's time, which exists because an empty series has already
        // returned. It has to be added before the events are counted and given their values.
        s.Events.push_back({names->Name(kClosingEvent), kClosingEvent, 0});
        s.EventTimes.push_back(s.Times.back());
        s.EventCount = static_cast<int32_t>(s.Events.size());
        // Every event gets the same value, just under the curve: a lowest sample of 18.5 puts them
        // at 17.5.
        s.EventValues.assign(s.Events.size(), lowest - kEventsBelowMinimum);
        record.SampleCount = static_cast<int32_t>(s.Values.size());
        return true;
    });
}
