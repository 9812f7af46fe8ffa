/*
 * Starts loggers of several types by sending each its name, limits, mode and start command in the
 * order that type uses. Each routine hands its steps to StartSequence::Run as a lambda, in which a
 * step that returns false keeps the later ones from running. The limits come as text fields in the
 * start record's TypeParameters; the helpers turn them into the hex digits of the logger's raw
 * scale, which go out as a data area at 0x28 or, for type 5.0, as the mode.
 */
#include "StartRoutines.h"

#include "LoggerBytes.h"
#include "StartSequence.h"
#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace logger {
namespace {

constexpr uint16_t kLimitArea = 0x0028;
const std::string kStartParam = "14";
const std::string k45StartParam = "0A";
const std::string k5555Param = "01B5";

// Type 4.3: limits above the reference in 1/32, the reference in tenths, the mark.
constexpr double kQuarter = 0.25;
constexpr double kEighths = 8.0;
constexpr double kTenths = 10.0;
const std::string kArea43Mark = "F11F";

// A limit of 30 over a reference of 25 gives 5 / 0.25 * 8 = 160, or 0x00A0. Limits at or below the
// reference become 0.
std::string Above43(double limit, double reference) {
    const double above = limit - reference;
    return above > 0 ? Hex4(IntOf(above / kQuarter * kEighths)) : "0000";
}

// Type 5.0: raw bytes are the reading plus 11, limited to one byte.
constexpr double kRawOffset50 = 11.0;

std::string Threshold50(double value, const LoggerRecord& r) {
    const double gain = CalValue(r, 0);
    const double offset = CalValue(r, 1);
    // An uncalibrated logger converts without a gain, so its limits go out the same way.
    const double scaled = gain > 0 ? value * gain : value;
    // With gain 2 and offset 10, a value of 50 gives 100 + 10 + 11 = 121, or 0x79. The clamp keeps
    // the result within two hex digits.
    return Hex2(std::clamp(IntOf(scaled + offset + kRawOffset50), 0.0, 255.0));
}

// Restores the start record's type parameters when the routine ends, however it ends.
class TypeParametersKept {
public:
    // The copy is taken here, so the object must exist before TypeParameters is overwritten.
    TypeParametersKept() : kept_(modGlobal.StartSettings.TypeParameters) {}
    ~TypeParametersKept() { modGlobal.StartSettings.TypeParameters = kept_; }
    TypeParametersKept(const TypeParametersKept&) = delete;
    TypeParametersKept& operator=(const TypeParametersKept&) = delete;

private:
    std::string kept_;
};

// Type 5.1: X limits through the logger's characteristic, Y by formula.
constexpr int kRaw51Last = 255;
constexpr double kY51Offset = 20.0;
constexpr double kY51Span = 100.0 / 255.0;

double Characteristic51(int i) {
    return -12.84 + 0.68 * i - 0.0007981 * i * i;
}

double Whole(double value) {
    return RoundHalfUp(value, 0);
}

std::string X51(double limit) {
    const double wanted = Whole(limit);
    // The curve rises by less than 1 per step from about -12.8 to 108.7, so each whole limit from
    // -13 to 109 finds a match. The raw scale runs backwards: limit 0 is first met at i = 19 and
    // becomes 255 - 19 = 236. Limits outside the curve give FF.
    for (int i = 0; i <= kRaw51Last; ++i)
        if (Whole(Characteristic51(i)) == wanted)
            return Hex2(kRaw51Last - i);
    return "FF";
}

std::string Y51(double limit) {
    // Limits from -20 to 80 map to 255 down to 0; 20 gives 255 - 102 = 153, or 0x99.
    return Hex2(kRaw51Last - Whole((limit + kY51Offset) / kY51Span));
}

// Types 5.2 and 5.3: X limits through the characteristic, Y by formula.
constexpr int kUpper52Last = 4095;
constexpr int kLower52Last = 65535;
constexpr double kY52Offset = 38.4;
constexpr double kY52Step = 0.0098;

double Characteristic52(int i) {
    // The product starts with the double, so i * i is never formed as an int, which 65535 squared
    // would overflow.
    return 0.0405 * i + (-4) + (-0.0000028) * i * i;
}

std::string XUpper52(double limit) {
    const double wanted = Whole(limit);
    // Many raw values round to the same whole limit. Searching downwards finds the highest of them
    // and XLower52, searching upwards, the lowest: for limit 0 they return 111 and 87, so the
    // whole rounded band lies between the limits.
    for (int i = kUpper52Last; i >= 0; --i)
        if (Whole(Characteristic52(i)) == wanted)
            return Hex4(i);
    return "FFFF";
}

std::string XLower52(double limit) {
    const double wanted = Whole(limit);
    for (int i = 0; i <= kLower52Last; ++i)
        if (Whole(Characteristic52(i)) == wanted)
            return Hex4(i);
    return "0000";
}

std::string Y52(double limit) {
    return Hex4(Whole((limit + kY52Offset) / kY52Step));
}

// Type 6.2: X in hundredths; Y in signed tenths (a sign bit above 14 bits of
// magnitude), as the logger keeps its temperatures.
constexpr double kHundredths = 100.0;
constexpr double kSignTenths = 16384.0;

std::string X62(double limit) {
    return Hex4(Checked16(IntOf(limit * kHundredths)));
}

std::string Y62(double limit) {
    const double magnitude = IntOf(std::fabs(limit) * kTenths);
    // A larger magnitude would run into the sign bit. Below it, -5.5 becomes 16384 + 55 = 16439,
    // or 0x4037.
    if (magnitude >= kSignTenths)
        Overflow();
    return Hex4(limit < 0 ? kSignTenths + magnitude : magnitude);
}

constexpr qsizetype kTwoLimits = 2;
constexpr qsizetype kFourLimits = 4;

// The four-limit types: the area is computed before the name goes out.
bool StartWithLimitArea(clsLogger& Logger, int16_t Index,
                        const std::function<std::string(const QStringList&)>& AreaOf) {
    StartSequence s(Logger, Index);
    return s.Run([&] {
        const QStringList fields = FieldsExactly(s.Settings().TypeParameters, kFourLimits);
        // A conversion that throws, such as an overflow in Y62, ends the routine before the name
        // is sent.
        const std::string area = AreaOf(fields);
        return s.SetName() && s.WriteData(area, kLimitArea) && s.SetMode("") && s.Start(kStartParam);
    });
}

} // namespace

bool Start_15(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    return s.Run(
        [&] { return s.SetName() && s.SetMode(s.Settings().TypeParameters) && s.Start(kStartParam); });
}

bool Start_43(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    return s.Run([&] {
        if (!s.SetName())
            return false;
        const QStringList fields = FieldsAtLeast(s.Settings().TypeParameters, kTwoLimits);
        const double upper = FieldNumber(fields, 1);
        const double lower = FieldNumber(fields, 2);
        const double reference = CalValue(s.Record(), 2);
        const std::string area =
            Above43(upper, reference) + Above43(lower, reference) + Hex4(reference * kTenths) + kArea43Mark;
        if (!s.WriteData(area, kLimitArea))
            return false;
        // The record takes the new limits only after the logger has accepted the area; a later
        // failure of mode or start does not undo this.
        SetCalValue(s.Record(), 0, lower);
        SetCalValue(s.Record(), 1, upper);
        return s.SetMode("") && s.Start(kStartParam);
    });
}

bool Start_45(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    return s.Run([&] {
        // The extra command follows the start, and the routine succeeds only if that command does
        // too.
        return s.SetName() && s.SetMode(s.Settings().TypeParameters) && s.Start(k45StartParam) &&
               s.Send(comm::Cmd::Cmd5555, k5555Param);
    });
}

bool Start_50(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    return s.Run([&] {
        if (!s.WriteNameArea())
            return false;
        const QStringList fields = FieldsAtLeast(s.Settings().TypeParameters, kTwoLimits);
        const std::string mode =
            Threshold50(FieldNumber(fields, 1), s.Record()) + Threshold50(FieldNumber(fields, 2), s.Record());
        // This must stand before the assignment. It is destroyed after the return expression has
        // been evaluated, so SetMode and Start still run with the converted digits in place.
        const TypeParametersKept kept;
        s.Settings().TypeParameters = mode;
        return s.SetMode(mode) && s.Start(kStartParam);
    });
}

bool Start_51(clsLogger& Logger, int16_t Index) {
    return StartWithLimitArea(Logger, Index, [](const QStringList& f) {
        // The raw scales of this type fall as the limits rise, and the fields of each pair go out
        // swapped, unlike in types 5.2 and 6.2. The zeros fill the four one-byte limits up to
        // eight bytes, the length of the other areas.
        return X51(FieldNumber(f, 2)) + X51(FieldNumber(f, 1)) + Y51(FieldNumber(f, 4)) +
               Y51(FieldNumber(f, 3)) + "00000000";
    });
}

bool Start_52(clsLogger& Logger, int16_t Index) {
    return StartWithLimitArea(Logger, Index, [](const QStringList& f) {
        return XUpper52(FieldNumber(f, 1)) + XLower52(FieldNumber(f, 2)) + Y52(FieldNumber(f, 3)) +
               Y52(FieldNumber(f, 4));
    });
}

bool Start_62(clsLogger& Logger, int16_t Index) {
    return StartWithLimitArea(Logger, Index, [](const QStringList& f) {
        return X62(FieldNumber(f, 1)) + X62(FieldNumber(f, 2)) + Y62(FieldNumber(f, 3)) +
               Y62(FieldNumber(f, 4));
    });
}

} // namespace logger
