#pragma once

#include <QEvent>
#include <QFocusEvent>

namespace ui {

// Losing the focus to another control of the window, not to another window or a menu.
inline bool FocusLeftForAnotherControl(const QEvent& event) {
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace ui
