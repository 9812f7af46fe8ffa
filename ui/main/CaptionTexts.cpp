/*
 * Composes label texts and formats numbers for display.
 */
#include "CaptionTexts.h"

#include "core/LocaleService.h"

namespace ui {

// The separator also follows the last text: "A", "" and "B" with "/" give "A/B/".
QString ComposedLabel(const std::vector<int32_t>& ids, const QString& separator,
                      const std::function<QString(int32_t)>& text) {
    QString label;
    for (const int32_t id : ids) {
        const QString entry = text(id);
        if (!entry.isEmpty())
            label += entry + separator;
    }
    return label;
}

QString TwoDecimals(double value) {
    // Works on a copy, so the option does not reach the shared locale.
    QLocale locale = LocaleService::Current();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

} // namespace ui
