#pragma once

#include "core/Rounding.h"

#include <QString>

#include <optional>

// A value as a record keeps it: formatted with the record's NumberFormat
// (halves away from zero on the decimal value) and read back as a number.
class StoredValue {
public:
    explicit StoredValue(const QString& numberFormat);

    double operator()(double value) const { return rounder_ ? (*rounder_)(value) : value; }

private:
    std::optional<DecimalRounder> rounder_;
};

// The decimal places of a number format such as "0.0" or "0"; none for an
// empty format, which keeps the value as it is.
std::optional<int32_t> FormatDecimals(const QString& numberFormat);
