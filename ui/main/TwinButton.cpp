/*
 * Turns an unambiguous shortcut on an enabled button into an immediate click and leaves other
 * events to QPushButton.
 */
#include "TwinButton.h"

#include <QShortcutEvent>

namespace ui {

bool TwinButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && isEnabled() && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

} // namespace ui
