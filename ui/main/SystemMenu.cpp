#include "SystemMenu.h"

namespace ui {

bool AddSystemMenuItem(QWidget& /*window*/, const QString& /*text*/) {
    return false;
}

bool AddSystemMenuSeparator(QWidget& /*window*/) {
    return false;
}

} // namespace ui
