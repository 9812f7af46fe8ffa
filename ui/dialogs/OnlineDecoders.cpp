/*
 * Turns the payload of a live reply into one or two measured values. Raw bytes or words are
 * fetched by position, scaled with the record's calibration values or fixed coefficients, and for
 * many types rounded and clamped to a range. The type 9.0 decoder also writes to the record; the
 * others only read. Callers must pick the decoder that fits the logger type, since nothing here
 * checks it.
 */
#include "OnlineDecoders.h"

#include "core/Rounding.h"
#include "data/StoredValue.h"
#include "logger/LoggerBytes.h"

#include <cmath>
#include <cstddef>

namespace online {
namespace {

// The reply's byte, word and long at a position counted from 1.
double Byte(std::string_view reply, std::size_t position) {
    return logger::ByteAt(reply, position - 1);
}
double Word(std::string_view reply, std::size_t position) {
    return logger::Unsigned16At(reply, position - 1);
}
uint32_t Long(std::string_view reply, std::size_t position) {
    return logger::Unsigned32At(reply, position - 1);
}

// A calibration value the record lacks counts as 0.
double Cal(const LoggerRecord& record, std::size_t index) {
    return index < record.CalValues.size() ? record.CalValues[index] : 0.0;
}

// The lower bound first, so a range given upside down ends at its upper value.
double Clamp(double value, double lower, double upper) {
    if (value < lower)
        value = lower;
    if (value > upper)
        value = upper;
    return value;
}

double AsShown(double value, const LoggerRecord& record) {
    return StoredValue(record.NumberFormat)(value);
}

constexpr std::size_t kPayload = 5;
constexpr std::size_t kSecondWord = 7;
constexpr std::size_t kThirdWord = 9;

// Bytes above 200 are the whole degrees -55 to -1; the second byte the fraction in 1/256 degree.
double ThermometerDegrees(std::string_view reply) {
    constexpr double kFirstNegative = 201;
    constexpr double kByteRange = 256;
    constexpr double kFractionSteps = 8;
    constexpr double kStepDegrees = 0.03125;
    // 251 is -5, and a second byte of 128 adds 128 / 8 * 0.03125 = 0.5, giving -4.5. The fraction
    // is added upwards for negative degrees too.
    const double whole = Byte(reply, kPayload);
    const double high = whole < kFirstNegative ? whole : whole - kByteRange;
    return high + (Byte(reply, kPayload + 1) / kFractionSteps) * kStepDegrees;
}

constexpr double kSensorNoReading = 0x4000;

// Two-point scaling of the raw word; nullopt when both points share one raw value.
std::optional<double> Scaled(std::string_view reply, const LoggerRecord& record) {
    // Values 0 and 1 are the raw and true value of one point, 2 and 3 those of the other. A record
    // without calibration values has a span of 0 and so gives no value.
    const double rawSpan = Cal(record, 2) - Cal(record, 0);
    if (rawSpan == 0.0)
        return std::nullopt;
    // With the points (100, 0) and (900, 40), a word of 300 is 200 steps above the first, and 40 /
    // 800 * 200 + 0 = 10.
    const double steps = RoundHalfToEven(Word(reply, kPayload) - Cal(record, 0));
    return RoundHalfUp((Cal(record, 3) - Cal(record, 1)) / rawSpan * steps + Cal(record, 1), record.Decimals);
}

// 8.1 and 8.3: the offset, then the dip mode reverses the sign.
std::optional<double> LevelOrDip(std::string_view reply, const LoggerRecord& record) {
    std::optional<double> value = Scaled(reply, record);
    if (!value)
        return std::nullopt;
    *value += Cal(record, 4);
    // The sign change comes last and so covers the offset: 10 with an offset of 2.5 is 12.5, or
    // -12.5 in dip mode.
    return Cal(record, 5) != 0.0 ? -*value : *value;
}

} // namespace

double DecodeOnlineValue_30(std::string_view Reply, const LoggerRecord& Record) {
    return Clamp(AsShown(Byte(Reply, kPayload) - 1, Record), 0, 255);
}

double DecodeOnlineValue_40(std::string_view Reply, const LoggerRecord& Record) {
    return Clamp(AsShown(ThermometerDegrees(Reply) + Cal(Record, 0), Record), -55, 125);
}

double DecodeOnlineValue_43(std::string_view Reply, const LoggerRecord& Record) {
    constexpr double kRawSteps = 8;
    constexpr double kStepDegrees = 0.25;
    constexpr int16_t kStep = 5;
    // The floor drops the three lowest bits: 807 / 8 gives 100 whole steps, or 25 degrees before
    // the offset. Clamping precedes the rounding to a step.
    const double degrees = std::floor(Word(Reply, kPayload) / kRawSteps) * kStepDegrees + Cal(Record, 2);
    return RoundToStep(Clamp(degrees, 0, 1020), Record.Decimals, kStep);
}

double DecodeOnlineValue_45(std::string_view Reply, const LoggerRecord& Record) {
    return Clamp(AsShown(ThermometerDegrees(Reply), Record), -40, 125);
}

double DecodeOnlineValue_50(std::string_view Reply, const LoggerRecord& Record) {
    constexpr double kRawZero = 11;
    const double raw = Byte(Reply, kPayload) - kRawZero;
    const double gain = Cal(Record, 0);
    // A gain of 0 or less is not used as a divisor; only the offset is subtracted then. A byte of
    // 111 is raw 100, and with gain 2 and offset 10 the humidity is 45.
    const double humidity = gain > 0 ? (raw - Cal(Record, 1)) / gain : raw - Cal(Record, 1);
    return Clamp(AsShown(humidity, Record), 0, 100);
}

TwoValues DecodeOnlineValue_51(std::string_view Reply) {
    // Both bytes count downwards. For the temperature, byte 0 is 80 degrees and byte 255 is -20; a
    // humidity byte of 155 gives h = 100 and about 47.2 percent.
    const double h = 255 - Byte(Reply, kPayload);
    const double t = 255 - Byte(Reply, kPayload + 1);
    return {Clamp(-0.0007981 * h * h + 0.68 * h - 12.84, 1, 100), Clamp(t * 100 / 255 - 20, -20, 80)};
}

TwoValues DecodeOnlineValue_52(std::string_view Reply) {
    const double s = Word(Reply, kPayload);
    const double t = Word(Reply, kSecondWord);
    // Temperature is tested first because the humidity correction needs it: without it both values
    // are lost, while a missing humidity leaves the temperature valid. The markers 110 and 150 lie
    // above the clamps of 99 and 85, so no real reading can equal them.
    if (t == kSensorNoReading)
        return {kNoHumidity, kNoTemperature};
    const double temperature = Clamp(0.0098 * t - 38.4, -20, 85);
    if (s == kSensorNoReading)
        return {kNoHumidity, temperature};
    // A word of 1000 gives 33.7; at 35 degrees the correction adds 10 * (0.01 + 0.08) = 0.9, so
    // 34.6 is returned.
    const double linear = -4 + 0.0405 * s - 0.0000028 * s * s;
    return {Clamp((temperature - 25) * (0.01 + 0.00008 * s) + linear, 2, 99), temperature};
}

std::optional<TwoValues> DecodeOnlineValue_61(std::string_view Reply, const LoggerRecord& Record) {
    const double reference = Word(Reply, kSecondWord);
    if (reference == 0.0)
        return std::nullopt;
    // Half the reference is 0 and each further 0.04 of it is one unit, so a ratio of 0.54 gives 1
    // and 0.9 reaches the limit of 10. The calibration values are added to the raw word, before
    // the division.
    const auto axis = [&](double word) { return Clamp(AsShown((word / reference - 0.5) / 0.04, Record), -10, 10); };
    return TwoValues{axis(Word(Reply, kPayload) + Cal(Record, 0)), axis(Word(Reply, kThirdWord) + Cal(Record, 1))};
}

TwoValues DecodeOnlineValue_62(std::string_view Reply) {
    constexpr uint32_t kNegative = 0x4000;
    const auto w = static_cast<uint32_t>(Word(Reply, kSecondWord));
    // The flag bit carries the sign and the rest the amount, not two's complement: 0x4019 is -25
    // tenths, or -2.5. The temperature is returned first although its word comes second in the
    // reply.
    const double tenths = (w & kNegative) ? -static_cast<double>(w - kNegative) : static_cast<double>(w);
    return {tenths / 10, Word(Reply, kPayload) / 100};
}

double DecodeOnlineValue_80(std::string_view Reply, const LoggerRecord& Record) {
    constexpr double kSteps = 254;
    // Byte 1 is zero and byte 255 the full value 0; byte 0 falls just below zero and is clamped.
    const double volts = (Byte(Reply, kPayload) - 1) * (Cal(Record, 0) / kSteps);
    return Clamp(RoundHalfUp(volts, Record.Decimals), 0, 2.5);
}

std::optional<double> DecodeOnlineValue_81(std::string_view Reply, const LoggerRecord& Record) {
    return LevelOrDip(Reply, Record);
}

std::optional<double> DecodeOnlineValue_82(std::string_view Reply, const LoggerRecord& Record) {
    const std::optional<double> value = Scaled(Reply, Record);
    if (!value)
        return std::nullopt;
    // Unlike 8.1 and 8.3, no offset or sign applies here; the value is held between the true
    // values of the two points.
    return Clamp(*value, Cal(Record, 1), Cal(Record, 3));
}

std::optional<double> DecodeOnlineValue_83(std::string_view Reply, const LoggerRecord& Record) {
    return LevelOrDip(Reply, Record);
}

double DecodeOnlineValue_90(std::string_view Reply, LoggerRecord& Record) {
    constexpr double kMetresPerKm = 1000;
    constexpr std::size_t kCurrentKm = 3;
    // 5000 counts at a factor of 2 are 10 km, and a base of 120 makes 130. The stored result is
    // not an input here, so repeated readings do not add up.
    const double km = RoundHalfUp(Long(Reply, kPayload) * Cal(Record, 4) / kMetresPerKm + Cal(Record, 1), 0);
    if (Record.CalValues.size() > kCurrentKm)
        Record.CalValues[kCurrentKm] = km;
    return km;
}

TwoValues DecodeOnlineValue_91(std::string_view Reply) {
    constexpr uint32_t kMinutes = 60;
    // The division is between integers, so only full hours count: 150 gives 2.
    return {Word(Reply, kPayload), static_cast<double>(Long(Reply, kSecondWord) / kMinutes)};
}

TwoValues DecodeOnlineValue_31(std::string_view Reply) {
    return DecodeOnlineValue_91(Reply);
}

TwoValues DecodeOnlineValue_93(std::string_view Reply, const LoggerRecord& Record) {
    // A record without the factor yields 0 for both counts.
    const double factor = Cal(Record, 0);
    return {Word(Reply, kPayload) * factor, Long(Reply, kSecondWord) * factor};
}

} // namespace online
