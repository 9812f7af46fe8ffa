#include "NumberFieldValidator.h"

#include "core/LocaleService.h"
#include "ui/main/LocaleNumbers.h"

namespace ui {

bool NumberFieldValidator::OnTheWayToANumber(const QString& text) {
    const QLocale locale = LocaleService::Current();
    QString rest = text.trimmed();
    if (rest.startsWith(locale.negativeSign()) || rest.startsWith(locale.positiveSign()))
        rest.remove(0, 1);
    return rest.isEmpty() || rest == locale.decimalPoint();
}

QValidator::State NumberFieldValidator::validate(QString& input, int& /*pos*/) const {
    // The other convention's decimal sign is taken as this one's, and shown so:
    // "15,5" typed under English is 15.5, not refused or read as 155.
    const QLocale locale = LocaleService::Current();
    input.replace(locale.groupSeparator(), locale.decimalPoint());
    if (LocaleNumber(input))
        return Acceptable;
    return OnTheWayToANumber(input) ? Intermediate : Invalid;
}

} // namespace ui
