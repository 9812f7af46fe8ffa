#include "PropertyReads.h"

#include "LoggerBytes.h"

#include <algorithm>
#include <cmath>

namespace logger {
namespace {

// Type 4.3 at 0x28: a threshold word, the other threshold word, the reference
// in signed tenths of a degree, the marker F1 1F.
constexpr uint16_t kSettings43 = 0x0028;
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
    const double word = static_cast<uint16_t>(Signed16At(block, offset));
    return std::clamp(std::floor(word / kFractionSteps) * kQuarterDegree + reference, kLowest, kHighest);
}

} // namespace

bool PropertyRead_43(clsCommun& Commun, int16_t Index) {
    LoggerRecord& r = RecordAt(Index);
    const std::string reply = ReadCheckedBlock(Commun, r.LoggerID, kSettings43);
    if (reply.empty())
        return false;
    const std::string_view block = BlockData(reply);
    if (BytesAt(block, kMarker, kMarker43.size()) != kMarker43) {
        r.CalValues = {kDefaultLower, kDefaultUpper, 0.0};
        return true;
    }
    const double reference = Signed16At(block, kReference) / kTenths;
    r.CalValues = {Threshold(block, kLowerThreshold, reference), Threshold(block, kUpperThreshold, reference),
                   reference};
    return true;
}

} // namespace logger
