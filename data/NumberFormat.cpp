/*
 * Formats numbers for display with the regional decimal separator. The constructor parses the
 * pattern once, and each call then rounds, pads and signs the text from those results; GeneralText
 * needs no pattern and asks for the locale on every call.
 */
#include "NumberFormat.h"

#include "core/LocaleService.h"
#include "data/StoredValue.h"

#include <array>
#include <charconv>

NumberFormat::NumberFormat(const QString& pattern)
    : decimalPoint_(LocaleService::Current().decimalPoint().at(0)) {
    const std::optional<int32_t> decimals = FormatDecimals(pattern);
    // Without a rounder, the call operator shows the shortest form.
    if (!decimals)
        return;
    decimals_ = *decimals;
    rounder_.emplace(decimals_);
    const qsizetype point = pattern.indexOf(u'.');
    // Only zeros count, so "0.0" asks for one integer digit and "#" for none.
    integerDigits_ = static_cast<int32_t>(pattern.left(point < 0 ? pattern.size() : point).count(u'0'));
}

QString NumberFormat::operator()(double value) const {
    QString text;
    if (!rounder_) {
        text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    } else {
        double rounded = (*rounder_)(value);
        if (rounded == 0.0)
            rounded = 0.0; // no "-0"
        // The sign is left off until the zeros are in place: -5 with "000" becomes "5", "005",
        // then "-005".
        text = QString::number(std::fabs(rounded), 'f', decimals_);
        const qsizetype point = text.indexOf(u'.');
        const qsizetype integerLength = point < 0 ? text.size() : point;
        if (integerLength < integerDigits_)
            text.prepend(QString(integerDigits_ - integerLength, u'0'));
        if (text.startsWith(u'0') && integerDigits_ == 0 && point == 1)
            text.remove(0, 1); // ".5" for a format without integer zeros
        if (rounded < 0.0)
            text.prepend(u'-');
    }
    // Comes last because the steps above search for '.'.
    return text.replace(u'.', decimalPoint_);
}

namespace {

QString WithRegionalPoint(QString text) {
    return text.replace(u'.', LocaleService::Current().decimalPoint().at(0));
}

} // namespace

QString GeneralText(double value) {
    return WithRegionalPoint(QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

// The Single's own shortest digits, read as a Double, so 7.2f reads "7.2".
QString GeneralText(float value) {
    std::array<char, 32> digits{};
    const std::to_chars_result end = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // Widening 7.2f directly would show 7.199999809265137. QByteArray reads the digits with '.'
    // whatever the locale.
    return GeneralText(QByteArray(digits.data(), end.ptr - digits.data()).toDouble());
}
