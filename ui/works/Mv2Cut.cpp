/*
 * Builds a new measurement file image from a source image, keeping the samples of a period.
 * CutMeasurementFile copies everything before the first sample, rewrites the period, start, delay
 * and a flag in that copy, and appends the kept samples and an end mark. Versions with records of
 * varying length are walked record by record against the series' times; the others have a fixed
 * width, so their cut is computed from the interval. Nothing is written to disk here, and an
 * inconsistent source or record throws.
 */
#include "Mv2Cut.h"

#include "core/ErrorBox.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"
#include "core/SampleClock.h"
#include "data/MeasurementFile.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

using namespace MeasurementFile;

namespace {

// Image bytes 0 to 5: the start of the recording; 6 to 8: its delay in seconds, stored one higher.
constexpr size_t kStartOffset = Mv2HeaderLength;
constexpr size_t kStartLength = 6;
constexpr size_t kDelayOffset = Mv2HeaderLength + 6;
// A delay of zero, as each byte is stored one higher.
constexpr std::array<char, 3> kNoDelay{1, 1, 1};
constexpr uint8_t kLayoutFlag = 0x08;
constexpr uint8_t kStampedRecord = 0x80;
constexpr size_t kStampedLength = 10;
constexpr size_t kPlainLength = 4;
constexpr std::string_view kEnd = "\xFF\xFF\xFF\xFF";

// Packs two decimal digits into one byte, 37 becoming 0x37; the value must lie within 0 to 99.
char Bcd(int value) {
    return static_cast<char>((value / 10) << 4 | value % 10);
}

QDateTime WallTime(int64_t seconds) {
    return SampleClock::TimeOf(seconds).ToDateTime();
}

// Day, month, two-digit year, hour, minute, second.
std::string StartBytes(const QDateTime& t) {
    return {Bcd(t.date().day()),  Bcd(t.date().month()),  Bcd(t.date().year() % 100),
            Bcd(t.time().hour()), Bcd(t.time().minute()), Bcd(t.time().second())};
}

// Second (bit 7 set), minute, hour, day, month, two-digit year.
std::string StampBytes(const QDateTime& t) {
    // Seconds reach at most 0x59, which leaves bit 7 free for the flag: 59 becomes 0xD9.
    return {static_cast<char>(Bcd(t.time().second()) | kStampedRecord),
            Bcd(t.time().minute()),
            Bcd(t.time().hour()),
            Bcd(t.date().day()),
            Bcd(t.date().month()),
            Bcd(t.date().year() % 100)};
}

std::string PeriodBytes(OleDate time) {
    const std::optional<std::string> bytes = TimeBytes(time);
    if (!bytes)
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");
    return *bytes;
}

[[noreturn]] void RunsPast() {
    throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                       "The series runs past the samples of the source file");
}

// These versions mix records of 10 and 4 bytes, so a sample's position is known only by walking
// all records before it.
bool CutByRecords(float code) {
    return code == LoggerType::V52 || code == LoggerType::V53 || code == LoggerType::V62;
}

std::string KeptRecords(std::string_view samples, const LoggerRecord& record, OleDate from, OleDate to) {
    std::string kept;
    size_t pos = 0;
    OleDate last(0.0);
    for (int32_t i = 0; i < record.SampleCount; ++i) {
        // Tested before the record's first byte is read, as that byte decides its length; the test
        // below then covers the rest of the record.
        if (pos >= samples.size())
            RunsPast();
        const size_t length =
            (static_cast<uint8_t>(samples[pos]) & kStampedRecord) != 0 ? kStampedLength : kPlainLength;
        if (samples.size() - pos < length)
            RunsPast();
        const OleDate time = record.Series.Times.at(static_cast<size_t>(i));
        // last is the time of the latest kept record, so a repeat of it is dropped. Skipped
        // records must still advance pos, or bytes and times would drift apart.
        if (time == last || time < from) {
            pos += length;
            continue;
        }
        // Stopping here relies on times in ascending order.
        if (time > to)
            break;
        // A plain record carries no time of its own. If the cut begins with one, a stamp of 6
        // bytes goes before its 4, which makes a stamped record of 10.
        if (kept.empty() && length == kPlainLength)
            kept = StampBytes(WallTime(SampleClock::SecondsOf(time)));
        last = time;
        kept.append(samples.substr(pos, length));
        pos += length;
    }
    return kept;
}

// The samples from the interval nearest the period start, one more than the period's intervals.
std::string_view KeptSamples(std::string_view samples, const LoggerRecord& record, OleDate from, OleDate to) {
    const int64_t interval = SampleClock::SecondsOf(record.SampleInterval);
    // Checked first, since the lambda below divides by the interval.
    if (interval == 0)
        throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    if (record.SampleCount <= 0 || record.Series.Times.empty())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    const auto intervals = [interval](OleDate a, OleDate b) {
        // Halves go to the even neighbour: at 60 seconds, a distance of 150 is 2.5 intervals and
        // gives 2, while 90 is 1.5 and also gives 2.
        return RoundHalfToEven(static_cast<double>(SampleClock::SecondsOf(b) - SampleClock::SecondsOf(a)) /
                               static_cast<double>(interval));
    };
    const double width = record.SampleWidth;
    // A period that starts before the recording gives a negative distance, raised to 0 so that
    // nothing is skipped.
    const double skip = std::max(intervals(record.Series.Times.front(), from), 0.0) * width;
    // One sample more than the period's intervals; at least one.
    const double count = (std::max(intervals(from, to), 0.0) + 1) * width;
    const double size = static_cast<double>(samples.size());
    // Both values are limited to the size before the cast: substr throws for a start past the end,
    // and a double too large for size_t has no defined conversion.
    const auto first = static_cast<size_t>(std::min(skip, size));
    return samples.substr(first, static_cast<size_t>(std::min(count, size)));
}

} // namespace

std::string CutMeasurementFile(std::string_view source, const LoggerRecord& record, OleDate from,
                               OleDate to) {
    // DataStart counts from 1 behind the header, so a value of 1 puts the first sample directly
    // after it.
    const int64_t firstSample = int64_t{record.DataStart} + static_cast<int64_t>(Mv2HeaderLength) - 1;
    // The copied head must include the flags byte, which is changed below. A source that ends
    // exactly at its first sample passes with no samples.
    if (firstSample <= static_cast<int64_t>(Mv2FlagsOffset) ||
        static_cast<int64_t>(source.size()) < firstSample)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "The source file ends before its samples");
    const std::string_view samples = source.substr(static_cast<size_t>(firstSample));

    std::string file(source.substr(0, static_cast<size_t>(firstSample)));
    file.replace(Mv2TimesOffset, TimesLength, PeriodBytes(from) + PeriodBytes(to));
    // The start is set one second before the period: from 12:00:00 is stored as 11:59:59.
    file.replace(kStartOffset, kStartLength, StartBytes(WallTime(SampleClock::SecondsOf(from) - 1)));
    file.replace(kDelayOffset, kNoDelay.size(), kNoDelay.data(), kNoDelay.size());
    // Clears this one bit and leaves the other flags as the source has them; V15 keeps its byte
    // unchanged.
    if (record.LoggerVersion != LoggerType::V15)
        file[Mv2FlagsOffset] = static_cast<char>(static_cast<uint8_t>(file[Mv2FlagsOffset]) & ~kLayoutFlag);

    if (CutByRecords(record.LoggerVersion)) {
        file += KeptRecords(samples, record, from, to);
    } else {
        file += KeptSamples(samples, record, from, to);
        // The converters stop at the end marker, not at the 0xFF bytes.
        file += source.substr(Mv2MarkerOffset, MarkerLength);
    }
    return file + std::string(kEnd);
}
