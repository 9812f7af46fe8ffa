/*
 * Derives the rounding of stored values from a number format; an empty format leaves them
 * unrounded.
 */
#include "StoredValue.h"

std::optional<int32_t> FormatDecimals(const QString& numberFormat) {
    if (numberFormat.isEmpty())
        return std::nullopt;
    const qsizetype point = numberFormat.indexOf(u'.');
    int32_t decimals = 0;
    // Counting stops at the first other character: "0.0#" gives 2, while "0" and "0." give 0.
    if (point >= 0)
        for (qsizetype i = point + 1;
             i < numberFormat.size() && (numberFormat[i] == u'0' || numberFormat[i] == u'#'); ++i)
            ++decimals;
    return decimals;
}

StoredValue::StoredValue(const QString& numberFormat) {
    if (const std::optional<int32_t> decimals = FormatDecimals(numberFormat))
        rounder_.emplace(*decimals);
}
