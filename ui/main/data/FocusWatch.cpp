/*
 * Makes itself a child of the watched object and its event filter, so it dies with the control or
 * earlier through Remove.
 */
#include "FocusWatch.h"

#include "ui/main/HandlerGuard.h"

#include <QEvent>

namespace ui {

FocusWatch::FocusWatch(QObject& watched, std::function<void()> gotFocus, std::function<void()> lostFocus)
    : QObject(&watched), gotFocus_(std::move(gotFocus)), lostFocus_(std::move(lostFocus)) {
    setObjectName(QString::fromLatin1(kName));
    watched.installEventFilter(this);
}

void FocusWatch::Remove(QObject& watched) {
    // Deleting a filter also uninstalls it, and without a watch this deletes null, which does
    // nothing.
    delete watched.findChild<FocusWatch*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
}

bool FocusWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        Guarded(gotFocus_);
    else if (event->type() == QEvent::FocusOut)
        Guarded(lostFocus_);
    // The event goes on, so the control still handles its focus.
    return QObject::eventFilter(watched, event);
}

} // namespace ui
