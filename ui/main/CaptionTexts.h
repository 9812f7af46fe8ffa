#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

// A start-view label composed of several texts: each text of one character or
// more is appended with the separator after it; an empty one adds nothing.
QString ComposedLabel(const std::vector<int32_t>& ids, const QString& separator,
                      const std::function<QString(int32_t)>& text);

// A threshold value as the setup view shows it: two decimals in the regional
// format, no group separators.
QString TwoDecimals(double value);

} // namespace ui
