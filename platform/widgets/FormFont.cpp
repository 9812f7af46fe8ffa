#include "FormFont.h"

namespace platform {
namespace {

const QString kFamily = QStringLiteral("Tahoma");
// Installed by the setup script; its widths are close to the original face's.
const QString kStandIn = QStringLiteral("Liberation Sans");
constexpr qreal kPointSize = 8.25;

} // namespace

QFont FormFont() {
    static const bool substituted = [] {
        QFont::insertSubstitution(kFamily, kStandIn);
        return true;
    }();
    (void)substituted;
    QFont font(kFamily);
    font.setPointSizeF(kPointSize);
    return font;
}

} // namespace platform
