#pragma once

#include <QFont>

// What both list controls share of their design.
namespace kertix {

// Row indexes that CreateValue hands out.
constexpr int kMaxRowIndex = 32000;

// The control surfaces' design-time font: Tahoma 8.25 pt (the system's substitute where missing).
inline QFont DesignTimeFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace kertix
