#pragma once

#include "core/LoggerRecord.h"
#include "logger/LoggerReply.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The rules of the scaled-input frames (types 8.1 to 8.3), apart from their controls.
namespace calibrate_rules {

// What the three types of the family do differently.
struct ScaledType {
    float code = 0;
    QString suffix;              // of the controls' names: "_81"
    double rawBound = 0;         // the highest raw count a typed point may hold
    bool selectorAtOpening = false;
    bool timeUpLengthens = false; // the time bar's upper arrow lengthens the time
    bool unitEditable = false;
    bool codeWordSelectsOff = false;
    bool zeroesOffsetAndDip = false; // a calibration from the frame clears the level reference
};
const std::array<ScaledType, 3>& ScaledTypes();

// The values a point may stand for.
constexpr double kLowestScaledValue = -32767;
constexpr double kHighestScaledValue = 32768;
constexpr int32_t kMaxScaledDecimals = 4;

// The text a field takes when its regional number lies outside low..high; none
// while it lies inside or is no number.
std::optional<QString> ClampedText(const QString& text, double low, double high);
// Typed decimals: a regional number, a half to the even neighbour, limited to 0..4.
std::optional<int32_t> TypedDecimals(const QString& text);
// Whether two raw points are one whole count for the logger (halves to even):
// a scale through them would divide by zero.
bool SameRawCount(double a, double b);

// The sensor supply: off, always on, or on for 1 to 255 seconds before each
// measurement; 257 is a mode that the logger reports and the frame does not offer.
constexpr int32_t kSupplyOff = 0;
constexpr int32_t kSupplyOn = 256;
constexpr int32_t kSupplyUnoffered = 257;
constexpr int32_t kShortestSupply = 1;
constexpr int32_t kLongestSupply = 255;
enum SupplyItem { ItemOff = 0, ItemOn = 1, ItemTimed = 2 };

// The service code word that unlocks the supply selector: a per-user setting,
// five lower-case letters, "qzmek" where none such is stored. It unlocks a
// selector, not data, and is no access control.
QString ServiceCodeWord();

// The letters typed into an information box towards the code word: a letter
// of the word is kept, any other character empties what was kept; the word
// counts only as the whole of what was kept, case-sensitive.
class CodeWordBuffer {
public:
    explicit CodeWordBuffer(QString word = {}) : word_(std::move(word)) {}
    // True when the character completes the word (what was kept is emptied then).
    bool Type(QChar character);

private:
    QString word_;
    QString kept_;
};

// The text that a write's outcome appends: the lower point stored (347), the
// logger calibrated (348), or the transmission error (324) for a failed write
// and for a written logger whose read-back still lacks a point.
int32_t ScaledOutcome(const ReplyResult& result, int32_t calStep, LoggerState state);

} // namespace calibrate_rules
