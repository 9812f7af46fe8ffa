/*
 * Reads and writes numbers in the regional format of LocaleService, fetched anew on each call.
 * Reading completes a half-typed decimal before QLocale parses it.
 */
#include "LocaleNumbers.h"

#include "core/LocaleService.h"

#include <algorithm>

namespace ui {
namespace {

constexpr int kSignificantDigits = 15;

} // namespace

std::optional<double> LocaleNumber(const QString& text) {
    const QLocale locale = LocaleService::Current();
    QString number = text.trimmed();
    if (!std::any_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const QString decimal = locale.decimalPoint();
    const bool signed_ = number.startsWith(locale.negativeSign()) || number.startsWith(locale.positiveSign());
    const qsizetype digitsFrom = signed_ ? 1 : 0;
    // Puts the missing zero behind the sign: with a decimal comma "-,5" becomes "-0,5", and below
    // "15," becomes "15,0".
    if (number.mid(digitsFrom).startsWith(decimal))
        number.insert(digitsFrom, u'0');
    if (number.endsWith(decimal) && number.size() > digitsFrom + decimal.size())
        number.append(u'0');
    bool ok = false;
    const double value = locale.toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString PlainNumber(double value) {
    QLocale locale = LocaleService::Current();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' drops trailing zeros, and 15 digits hide the binary rounding tail, so 20.01 stays 20.01.
    return locale.toString(value, 'g', kSignificantDigits);
}

} // namespace ui
