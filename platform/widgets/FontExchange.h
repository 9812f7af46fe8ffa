#pragma once

#include "platform/PropertyBag.h"

#include <QFont>

namespace platform {

// A font travels through the property bag as the text of QFont::toString();
// a stored text that does not read as a font gives the default.
void ExchangeFont(PropertyExchange& px, const QString& name, QFont& value, const QFont& defaultValue);

} // namespace platform
