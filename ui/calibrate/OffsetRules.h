#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

struct LoggerRecord;

// The rules of the level and dip reference, apart from its controls.
namespace offset_rules {

// The reference box's number: the text read with the mask's digits, cut (not
// rounded) to its integer digits from the right and its decimals from the
// left; a comma counts as a point, a part that is no number counts as 0, two
// points give 0, and a leading minus makes the whole number negative.
double CheckDecimals(const QString& text, const QString& mask);
// The mask the reference box reads with: nine integer digits at least and the
// record's decimals.
QString ReferenceMask(const QString& numberFormat);

// Whether a typed character may enter the reference box holding boxText:
// digits, backspace and the minus sign; one comma or point only.
bool ReferenceKeyPasses(QChar typed, const QString& boxText);

// Whether the record's two raw points differ as whole counts, which a scale needs.
bool HasScale(const LoggerRecord& r);

// The level a raw reading shows with the record's scale, offset and mode;
// none when the two raw points are equal as whole counts, which gives no scale.
std::optional<double> LevelOf(const LoggerRecord& r, uint16_t raw);

// Value with its sign reversed; 0 stays 0, never -0.
double Negated(double value);

// What Write stores: the offset and mode that make a reading of the last
// level's raw value show the reference.
struct NewReference {
    double offset = 0;
    double mode = 0; // 0 water level, 1 dip
};
NewReference ReferenceFor(const LoggerRecord& r, double lastLevel, double reference, bool dip);

// Whether an offset times 10^decimals, as the logger keeps it (a whole
// number, halves to even), fits its signed 32 bits.
bool OffsetFits(double offset, int32_t decimals);

} // namespace offset_rules
