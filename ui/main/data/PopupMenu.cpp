/*
 * Keeps one replaceable handler for the whole program and hands each popup menu to it, or runs the
 * menu itself while none is set.
 */
#include "PopupMenu.h"

#include <QMenu>

#include <utility>

namespace ui {
namespace {

PopupMenuHandler& Handler() {
    static PopupMenuHandler handler;
    return handler;
}

} // namespace

void ShowPopupMenu(QMenu& menu, const QPoint& globalPos) {
    if (Handler())
        Handler()(menu, globalPos);
    else
        menu.exec(globalPos);
}

PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace ui
