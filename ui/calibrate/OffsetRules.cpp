/*
 * Computes the level a raw reading stands for, and the offset and mode that make it match a
 * reference the user types. LevelOf applies scale, offset and sign in that order; ReferenceFor
 * undoes the last two to get back to the scaled level and derives the new offset from it. The text
 * functions filter and read the reference box.
 */
#include "OffsetRules.h"

#include "CalibrateRules.h"

#include "core/Conversions.h"
#include "core/LoggerRecord.h"
#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace offset_rules {
namespace {

using calibrate_rules::CalValue;

constexpr std::size_t kRawLower = 0;
constexpr std::size_t kValueLower = 1;
constexpr std::size_t kRawUpper = 2;
constexpr std::size_t kValueUpper = 3;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kMode = 5;
const QString kMaskLead = QStringLiteral("00000000");

bool AllDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A part of the typed text as its digits; one that is no number counts as "0".
QString DigitsOf(const QString& part) {
    // An empty part, as before the point in ".5", counts as 0 too, so that text reads as 0.5.
    return AllDigits(part) ? part : QStringLiteral("0");
}

bool IsDip(const LoggerRecord& r) {
    return CalValue(r, kMode) != 0;
}

} // namespace

double CheckDecimals(const QString& text, const QString& mask) {
    QString typed = CommaToDot(text.trimmed());
    const QString pattern = CommaToDot(mask.trimmed());
    if (typed.isEmpty())
        return 0;
    const qsizetype point = pattern.indexOf(u'.');
    const qsizetype integerDigits = point < 0 ? pattern.size() : point;
    const qsizetype decimals = point < 0 ? 0 : pattern.size() - point - 1;
    const bool negative = typed.startsWith(u'-');
    if (negative)
        typed.remove(0, 1);
    const QStringList parts = typed.split(u'.');
    if (parts.size() > 2)
        return 0;
    // With two decimals in the mask, "-12.345" gives 12 plus 34/100 and ends as -12.34.
    double value = DigitsOf(parts[0]).right(integerDigits).toDouble();
    if (parts.size() == 2) {
        const QString fraction = DigitsOf(parts[1]).left(decimals);
        // The divisor follows the number of digits kept, so "5" adds 5/10 and "05" adds 5/100.
        if (!fraction.isEmpty())
            value += fraction.toDouble() / std::pow(10.0, static_cast<double>(fraction.size()));
    }
    return negative ? Negated(value) : value;
}

QString ReferenceMask(const QString& numberFormat) {
    return kMaskLead + numberFormat;
}

bool ReferenceKeyPasses(QChar typed, const QString& boxText) {
    if (typed.isDigit() || typed == u'\b' || typed == u'-')
        return true;
    if (typed == u',' || typed == u'.')
        return !boxText.contains(u',') && !boxText.contains(u'.');
    return false;
}

bool HasScale(const LoggerRecord& r) {
    return RoundHalfToEven(CalValue(r, kRawUpper)) != RoundHalfToEven(CalValue(r, kRawLower));
}

std::optional<double> LevelOf(const LoggerRecord& r, uint16_t raw) {
    // Equal raw points would make the factor below divide by zero.
    if (!HasScale(r))
        return std::nullopt;
    const double rawLower = CalValue(r, kRawLower);
    const double rawUpper = CalValue(r, kRawUpper);
    const double x = RoundHalfToEven(raw - rawLower);
    const double factor = (CalValue(r, kValueUpper) - CalValue(r, kValueLower)) / (rawUpper - rawLower);
    // With raw 0 standing for 0 and raw 1000 for 10, raw 500 gives 5. Only the scaled part is
    // rounded to the record's decimals; the offset is added afterwards in full.
    const double level = RoundHalfUp(factor * x + CalValue(r, kValueLower), r.Decimals) + CalValue(r, kOffset);
    return IsDip(r) ? Negated(level) : level;
}

double Negated(double value) {
    // A unary minus would turn 0 into -0.
    return 0.0 - value;
}

NewReference ReferenceFor(const LoggerRecord& r, double lastLevel, double reference, bool dip) {
    // The level as the scale gives it, before the stored mode and offset.
    const double scaled = (IsDip(r) ? Negated(lastLevel) : lastLevel) - CalValue(r, kOffset);
    // A scaled level of 5 and a dip of 2 give the offset -7: LevelOf then gets 5 - 7 = -2 and
    // shows it negated as 2.
    if (dip)
        return {Negated(reference) - scaled, 1};
    return {reference - scaled, 0};
}

bool OffsetFits(double offset, int32_t decimals) {
    const double scaled = RoundHalfToEven(std::pow(10.0, decimals) * offset);
    return scaled >= std::numeric_limits<int32_t>::min() && scaled <= std::numeric_limits<int32_t>::max();
}

} // namespace offset_rules
