/*
 * Passes one widget's events to a handler function through a filter object that the widget owns as
 * its child.
 */
#include "EventHook.h"

#include <QWidget>

namespace ui {

EventHook::EventHook(QWidget& control, Handler handler) : QObject(&control), handler_(std::move(handler)) {}

void EventHook::Install(QWidget& control, Handler handler) {
    control.installEventFilter(new EventHook(control, std::move(handler)));
}

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    return watched == parent() && handler_(*event);
}

} // namespace ui
