#pragma once

#include "core/Rounding.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

// A value as a number format shows it ("0", "0.0", "000000", "0." and its
// decimals): the format's decimals, halves away from zero on the decimal value,
// at least as many integer digits as the format has zeros before its point, the
// regional decimal separator and no digit grouping. An empty format shows the
// value's shortest form.
class NumberFormat {
public:
    // The decimal separator of the locale in use when it is made.
    explicit NumberFormat(const QString& pattern);

    QString operator()(double value) const;

private:
    std::optional<DecimalRounder> rounder_;
    int32_t decimals_ = 0;
    int32_t integerDigits_ = 0;
    QChar decimalPoint_;
};

// The general text of a number, as texts built for the user show it: the
// shortest form that reads back as the same Double or Single, the regional
// decimal separator, no digit grouping ("20" for 20.0, "7,2" in German).
QString GeneralText(double value);
QString GeneralText(float value);
