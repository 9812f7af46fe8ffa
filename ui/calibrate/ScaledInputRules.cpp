/*
 * Holds what sets the three scaled-input types apart and the checks on what is typed into their
 * frames, up to the choice of the message after a write. CodeWordBuffer gathers characters between
 * calls, and ServiceCodeWord reads the user's setting afresh each time; the other functions depend
 * on their arguments alone.
 */
#include "ScaledInputRules.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"
#include "core/clsRegistry.h"
#include "ui/main/LocaleNumbers.h"

#include <algorithm>
#include <variant>

using namespace Qt::StringLiterals;

namespace calibrate_rules {
namespace {

constexpr double kRawBound81 = 4095;
constexpr double kRawBound8283 = 32768;
constexpr qsizetype kCodeWordLength = 5;
const QString kDefaultCodeWord = u"qzmek"_s;
const QString kCodeWordSetting = u"CodeWord"_s;

constexpr int32_t kStepUpperPoint = 6;
constexpr int32_t kLowerPointStored = 347;
constexpr int32_t kCalibrated = 348;
constexpr int32_t kTransmissionError = 324;

bool FiveLowerCaseLetters(const QString& word) {
    return word.size() == kCodeWordLength &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

} // namespace

const std::array<ScaledType, 3>& ScaledTypes() {
    using namespace LoggerType;
    // The values fill ScaledType by position, so their order must follow its fields.
    static const std::array<ScaledType, 3> types{{
        {V81, u"_81"_s, kRawBound81, true, true, true, true, true},
        {V82, u"_82"_s, kRawBound8283, false, false, true, false, false},
        {V83, u"_83"_s, kRawBound8283, false, false, false, false, false},
    }};
    return types;
}

std::optional<QString> ClampedText(const QString& text, double low, double high) {
    const std::optional<double> value = ui::LocaleNumber(text);
    if (!value || (*value >= low && *value <= high))
        return std::nullopt;
    // The limit is written as a whole number without group separators: 5000 against 0 to 4095
    // gives "4095".
    return QString::number(static_cast<qint64>(*value < low ? low : high));
}

std::optional<int32_t> TypedDecimals(const QString& text) {
    const std::optional<double> value = ui::LocaleNumber(text);
    if (!value)
        return std::nullopt;
    // Rounding comes before the limit: 2.5 becomes 2, 3.5 becomes 4 and 7 is cut to 4.
    return static_cast<int32_t>(std::clamp(RoundHalfToEven(*value), 0.0, double{kMaxScaledDecimals}));
}

bool SameRawCount(double a, double b) {
    return RoundHalfToEven(a) == RoundHalfToEven(b);
}

QString ServiceCodeWord() {
    bool unused = false;
    // Empty when absent.
    const QString stored =
        clsRegistry().RegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kCodeWordSetting, unused);
    return FiveLowerCaseLetters(stored) ? stored : kDefaultCodeWord;
}

bool CodeWordBuffer::Type(QChar character) {
    // Membership is tested, not order, so letters of the word in a wrong order pile up and block a
    // match until a foreign character clears them. An empty word contains nothing and never
    // matches.
    if (!word_.contains(character)) {
        kept_.clear();
        return false;
    }
    kept_ += character;
    if (kept_ != word_)
        return false;
    kept_.clear();
    return true;
}

int32_t ScaledOutcome(const ReplyResult& result, int32_t calStep, LoggerState state) {
    // A reply that holds a code instead of a flag is unequal as well and counts as a failed write.
    if (result != ReplyResult(true))
        return kTransmissionError;
    if (state != LoggerState::StateNotCalibrated)
        return kCalibrated;
    return calStep == kStepUpperPoint ? kLowerPointStored : kTransmissionError;
}

} // namespace calibrate_rules
