#pragma once

#include "logger/LoggerReply.h"

#include <QString>

#include <cstdint>
#include <optional>

struct LoggerRecord;

// The calibration dialogs' rules, apart from their controls.
namespace calibrate_rules {

// The offset of a temperature logger moves in steps of 1/32 degree and stops
// short of 128 degrees, which its sign-and-magnitude byte cannot hold.
constexpr double kOffsetStep = 0.03125;
constexpr double kOffsetLimit = 127.96875;
// One step up (direction +1) or down (-1); a step beyond the limit keeps the value.
double SteppedOffset(double offset, int direction);

// The decimals of a temperature logger: 0 to 6; a step down from above 6
// goes down by one, a step up from there gives 6.
constexpr int32_t kMaxOffsetDecimals = 6;
int32_t SteppedDecimals(int32_t decimals, int direction);

// A reference voltage as typed: blanks around it are ignored; refused when it
// is no regional number or when, in tenths of a millivolt, it leaves the two
// bytes the logger keeps it in (0.0001 to 6.5535 V).
enum class VoltageInput { Valid, NotANumber, OutOfRange };
struct Voltage {
    VoltageInput verdict = VoltageInput::NotANumber;
    double volts = 0;
};
Voltage ReadReferenceVoltage(const QString& text);

// The pulse logger's decimals: 0 to 4, a record's value outside limited to them.
constexpr int32_t kMaxPulseDecimals = 4;
int32_t PulseDecimals(int32_t decimals);
// Factor and counter reading as typed: the factor from 10^-d to 10, the
// counter from 0 up to what the logger's signed 32-bit counter holds at d
// decimals; tested in that order.
bool PulseInputValid(const QString& factor, const QString& counter, int32_t decimals);

// Whether a km logger counts towards a correction of its current reading (step 1 or 2).
bool CorrectingKm(const LoggerRecord& r);
// The km reading that the km check shows and edits: the current one while the
// logger counts towards a correction (step 1 or 2), else the one at
// installation; a whole number, halves to even.
int32_t KmValue(const LoggerRecord& r);
// The instruction and the step button's caption of a humidity logger at its
// stored step; none for a step that the write runs nothing for.
struct HumidityStepTexts {
    int32_t instruction = 0;
    int32_t caption = 0;
};
std::optional<HumidityStepTexts> HumidityStep(int32_t step);
// A humidity step's code: -1 (no answer), 0 (done) or 1 (too few readings);
// a reply without a code, as a run that broke off leaves it, counts as -1.
int16_t HumidityOutcome(const ReplyResult& result);
// The two measuring points, held in tenths of a percent, as the humidity
// write reads them: MP1 TAB MP2 in percent, regional, no trailing zeros.
QString HumidityPoints(int32_t mp1Tenths, int32_t mp2Tenths);

// A calibration value, 0 where the record holds none.
double CalValue(const LoggerRecord& r, std::size_t element);

} // namespace calibrate_rules
