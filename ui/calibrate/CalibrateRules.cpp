/*
 * Turns typed text, stored record values and write replies into the numbers and verdicts the
 * calibration dialogs act on. The functions keep no state and leave the record they read
 * unchanged. Voltages and counter readings are scaled and rounded before their upper limits are
 * tested, since the logger keeps them as whole numbers.
 */
#include "CalibrateRules.h"

#include "core/LoggerRecord.h"
#include "core/Rounding.h"
#include "ui/main/LocaleNumbers.h"

#include <algorithm>
#include <variant>
#include <climits>
#include <cmath>

namespace calibrate_rules {
namespace {

constexpr double kVoltageScale = 10000; // tenths of a millivolt
constexpr double kMinScaledVoltage = 1;
constexpr double kMaxScaledVoltage = 65535;
constexpr double kMaxFactor = 10;
constexpr double kMaxScaledCounter = 2147483647; // the logger's signed 32-bit counter
constexpr int32_t kKmStepCorrecting = 1;
constexpr int32_t kKmStepCorrected = 2;
constexpr std::size_t kKmAtInstallation = 1;
constexpr std::size_t kKmCurrent = 3;
constexpr int16_t kHumidityNoAnswer = -1;
constexpr double kTenths = 10;

} // namespace

double SteppedOffset(double offset, int direction) {
    const double next = offset + direction * kOffsetStep;
    // Both tests are needed: 127.96875 stepped up stays where it is, while a stored 130 can still
    // step down to 129.96875 because that moves it towards the range.
    if (std::fabs(next) > kOffsetLimit && std::fabs(next) > std::fabs(offset))
        return offset;
    return next;
}

int32_t SteppedDecimals(int32_t decimals, int direction) {
    if (direction > 0)
        return std::min(decimals + 1, kMaxOffsetDecimals);
    return std::max(decimals - 1, 0);
}

Voltage ReadReferenceVoltage(const QString& text) {
    const std::optional<double> value = ui::LocaleNumber(text.trimmed());
    if (!value)
        return {VoltageInput::NotANumber, 0};
    const double scaled = RoundHalfToEven(*value * kVoltageScale);
    // The rounded value is tested, so 0.00008 V scales to 0.8, rounds to 1 and passes. The volts
    // handed back stay as typed.
    if (scaled < kMinScaledVoltage || scaled > kMaxScaledVoltage)
        return {VoltageInput::OutOfRange, *value};
    return {VoltageInput::Valid, *value};
}

int32_t PulseDecimals(int32_t decimals) {
    return std::clamp(decimals, 0, kMaxPulseDecimals);
}

bool PulseInputValid(const QString& factor, const QString& counter, int32_t decimals) {
    const double scale = std::pow(10.0, decimals);
    const std::optional<double> f = ui::LocaleNumber(factor);
    // 1 / 10^d is the double nearest 10^-d, as a typed 0.01 is.
    if (!f || *f < 1.0 / scale || *f > kMaxFactor)
        return false;
    const std::optional<double> c = ui::LocaleNumber(counter);
    // At 2 decimals the largest reading is 21474836.47, which scales to 2147483647.
    return c && *c >= 0 && RoundHalfToEven(*c * scale) <= kMaxScaledCounter;
}

std::optional<HumidityStepTexts> HumidityStep(int32_t step) {
    switch (step) {
    case 255:
        return HumidityStepTexts{296, 261};
    case 1:
        return HumidityStepTexts{297, 259};
    case 2:
        return HumidityStepTexts{299, 263};
    case 3:
        return HumidityStepTexts{298, 260};
    default:
        return std::nullopt;
    }
}

int16_t HumidityOutcome(const ReplyResult& result) {
    const auto* code = std::get_if<int16_t>(&result);
    return code ? *code : kHumidityNoAnswer;
}

QString HumidityPoints(int32_t mp1Tenths, int32_t mp2Tenths) {
    // Dividing by a double keeps the tenth: 455 becomes 45.5, where a whole-number divisor would
    // give 45.
    return ui::PlainNumber(mp1Tenths / kTenths) + u'\t' + ui::PlainNumber(mp2Tenths / kTenths);
}

double CalValue(const LoggerRecord& r, std::size_t element) {
    return element < r.CalValues.size() ? r.CalValues[element] : 0.0;
}

bool CorrectingKm(const LoggerRecord& r) {
    return r.CalStep == kKmStepCorrecting || r.CalStep == kKmStepCorrected;
}

int32_t KmValue(const LoggerRecord& r) {
    // The elements chosen here must match those that frm90 writes its reading to. The clamp comes
    // before the cast, since converting a double outside the int32 range is undefined.
    const double km = RoundHalfToEven(CalValue(r, CorrectingKm(r) ? kKmCurrent : kKmAtInstallation));
    return static_cast<int32_t>(std::clamp(km, double{INT32_MIN}, double{INT32_MAX}));
}

} // namespace calibrate_rules
