/*
 * Reads thresholds, limits, names and free text from logger memory and converts them into fields
 * of the logger record. Each read fetches 16-byte blocks through ReadCheckedBlock, so a damaged
 * reply counts as none and ends the read with False. Types 5.2, 5.3 and 6.2 run through
 * ReadNameAndLimits and differ only in the LimitForm they pass, which holds the defaults and the
 * word conversions.
 */
#include "PropertyReads.h"

#include "LoggerBytes.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace logger {
namespace {

// Type 4.3 at 0x28: a threshold word, the other threshold word, the reference
// in signed tenths of a degree, the marker F1 1F.
constexpr uint16_t kSettings43 = 0x0028;
// This and the next three offsets count within the block's data bytes. The upper threshold comes
// first in memory, but CalValues takes the lower one first.
constexpr std::size_t kUpperThreshold = 0;
constexpr std::size_t kLowerThreshold = 2;
constexpr std::size_t kReference = 4;
constexpr std::size_t kMarker = 6;
constexpr std::string_view kMarker43 = "\xF1\x1F";
constexpr double kTenths = 10.0;
constexpr double kQuarterDegree = 0.25;
constexpr double kFractionSteps = 8.0;
constexpr double kLowest = 0.0;
constexpr double kHighest = 1020.0;
constexpr double kDefaultLower = 10.0;
constexpr double kDefaultUpper = 20.0;

// A threshold keeps whole quarter degrees: the word's three fraction bits go.
double Threshold(std::string_view block, std::size_t offset, double reference) {
    // The cast back to unsigned keeps words from 0x8000 up positive. For word 85 and reference
    // 2.0, 85 / 8 is floored to 10, which makes 2.5 degrees and 4.5 with the reference added.
    const double word = static_cast<uint16_t>(Signed16At(block, offset));
    return std::clamp(std::floor(word / kFractionSteps) * kQuarterDegree + reference, kLowest, kHighest);
}

// The free text area of type 4.5, ended by its first 0xFF.
constexpr uint16_t kTextArea = 0x0030;
constexpr uint16_t kSampleStream = 0x0400;
constexpr char kTextEnd = '\xFF';

// The limit block of types 5.2, 5.3 and 6.2: upper and lower limit of the
// first quantity, then of the second, in the sensor's words.
constexpr uint16_t kLimitBlock = 0x0028;
// Maps block order to CalValues order: the block has upper before lower, so word 0 goes to element
// 1 and word 1 to element 0, and likewise for 3 and 2.
constexpr std::array<std::size_t, 4> kLimitElements{1, 0, 3, 2};
constexpr std::size_t kFirstQuantityWords = 2;
constexpr uint16_t kNegativeTenths = 16384;
constexpr int16_t kCalibrateReplyLength = 6;

// Defaults are in CalValues order, lower before upper. First converts words 0 and 1 of the block,
// Second words 2 and 3.
struct LimitForm {
    std::array<double, 4> Defaults;
    double (*First)(uint16_t word);
    double (*Second)(uint16_t word);
};

// The sensor words of 5.2 and 5.3 without compensation, limits or special code.
double HumidityLimit(uint16_t x) {
    // A word of 1000 gives -4.0 + 40.5 - 2.8 = 33.7.
    return RoundHalfAwayFromZero(-4.0 + 0.0405 * x - 0.0000028 * x * x, 1);
}
double TemperatureLimit(uint16_t y) {
    return RoundHalfAwayFromZero(-38.4 + 0.0098 * y, 1);
}
double Hundredths(uint16_t word) {
    return word / 100.0;
}
// Sign and magnitude, not two's complement: 55 gives 5.5 and 16384 + 55 gives -5.5.
double SignedTenths(uint16_t word) {
    return word >= kNegativeTenths ? -(word - kNegativeTenths) / 10.0 : word / 10.0;
}

constexpr LimitForm kLimits52{{40.0, 70.0, 20.0, 30.0}, HumidityLimit, TemperatureLimit};
constexpr LimitForm kLimits62{{0.0, 18.0, -40.0, 65.0}, Hundredths, SignedTenths};

bool ReadNameAndLimits(clsCommun& Commun, int16_t Index, const LimitForm& form) {
    // Declared outside the try so that the earlier Cancel state comes back on every way out,
    // exceptions included.
    const ShortReadCancel cancel;
    try {
        LoggerRecord& r = RecordAt(Index);
        // The defaults go in before anything is sent, so a failure of either block leaves four
        // usable limits.
        r.CalValues.assign(form.Defaults.begin(), form.Defaults.end());
        const std::string name = ReadCheckedBlock(Commun, r.LoggerID, kNameArea);
        if (name.empty())
            return false;
        r.LoggerName = NameFromBlock(name);
        const std::string limits = ReadCheckedBlock(Commun, r.LoggerID, kLimitBlock);
        if (limits.empty())
            return false;
        const std::string_view block = BlockData(limits);
        for (std::size_t word = 0; word < kLimitElements.size(); ++word) {
            const auto raw = static_cast<uint16_t>(Signed16At(block, 2 * word));
            r.CalValues[kLimitElements[word]] =
                word < kFirstQuantityWords ? form.First(raw) : form.Second(raw);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool PropertyRead_52(clsCommun& Commun, int16_t Index) {
    return ReadNameAndLimits(Commun, Index, kLimits52);
}

bool PropertyRead_62(clsCommun& Commun, int16_t Index) {
    return ReadNameAndLimits(Commun, Index, kLimits62);
}

bool WriteCalibration_62(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    // Set before sending, so the caller gets 0 even when no answer comes. The text argument is not
    // used.
    Reply = int16_t{0};
    return !Logger.Commun()
                .Data(RecordAt(Index).LoggerID, comm::Cmd::Calibrate, kCalibrateReplyLength, "")
                .empty();
}

// There is no trap here, so the error for a bad Index passes on to the caller.
bool PropertyRead_43(clsCommun& Commun, int16_t Index) {
    LoggerRecord& r = RecordAt(Index);
    const std::string reply = ReadCheckedBlock(Commun, r.LoggerID, kSettings43);
    if (reply.empty())
        return false;
    const std::string_view block = BlockData(reply);
    // Without the marker the words are not taken as thresholds. The defaults then count as a
    // successful read.
    if (BytesAt(block, kMarker, kMarker43.size()) != kMarker43) {
        r.CalValues = {kDefaultLower, kDefaultUpper, 0.0};
        return true;
    }
    const double reference = Signed16At(block, kReference) / kTenths;
    r.CalValues = {Threshold(block, kLowerThreshold, reference), Threshold(block, kUpperThreshold, reference),
                   reference};
    return true;
}

bool PropertyRead_45(clsCommun& Commun, int16_t Index) {
    try {
        LoggerRecord& r = RecordAt(Index);
        std::string text;
        // Runs from 0x30 to 0x3F0, at most 61 blocks or 976 bytes. If no 0xFF turns up, all of
        // them become the text.
        for (uint16_t address = kTextArea; address < kSampleStream; address += kBlockDataBytes) {
            const std::string reply = ReadCheckedBlock(Commun, r.LoggerID, address);
            if (reply.empty())
                return false; // a cut text would later be written back over the whole one
            text += BlockData(reply);
            const std::size_t end = text.find(kTextEnd);
            if (end != std::string::npos) {
                // Drops the end byte and whatever follows it in the same block.
                text.resize(end);
                break;
            }
        }
        r.ChargeText = FromWindows1252(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace logger
