/*
 * Hands the font's text to the exchange in both directions, and assigns value only when the
 * exchange is loading.
 */
#include "FontExchange.h"

namespace platform {

void ExchangeFont(PropertyExchange& px, const QString& name, QFont& value, const QFont& defaultValue) {
    QString text = value.toString();
    px.Exchange(name, text, defaultValue.toString());
    if (!px.IsLoading())
        return;
    QFont loaded;
    value = loaded.fromString(text) ? loaded : defaultValue;
}

} // namespace platform
