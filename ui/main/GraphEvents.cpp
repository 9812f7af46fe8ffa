/*
 * Connects a graph object's signals and focus changes to handler functions. Each call goes through
 * Guarded, so an exception from a handler does not reach the event loop.
 */
#include "GraphEvents.h"

#include "HandlerGuard.h"

#include <QEvent>

namespace ui {

GraphEvents::GraphEvents(QObject& graph, Handlers handlers) : QObject(&graph), handlers_(std::move(handlers)) {
    // The graph is known only as a QObject, so the signals are connected by text. A signature that
    // does not match fails at run time, not at compile time.
    connect(&graph, SIGNAL(KeyPress(short)), this, SLOT(KeyPress(short)));
    connect(&graph, SIGNAL(MouseActivity()), this, SLOT(MouseActivity()));
    connect(&graph, SIGNAL(MouseOverValue(int, int, int, int)), this, SLOT(MouseOverValue(int, int, int, int)));
    graph.installEventFilter(this);
}

void GraphEvents::KeyPress(short KeyAscii) {
    Guarded([&] { handlers_.keyPress(KeyAscii); });
}

void GraphEvents::MouseActivity() {
    Guarded([&] { handlers_.mouseActivity(); });
}

void GraphEvents::MouseOverValue(int setID, int Index, int MouseX, int MouseY) {
    Guarded([&] { handlers_.mouseOverValue(setID, Index, MouseX, MouseY); });
}

// The focus handler runs before the graph gets the event, which is then passed on, not swallowed.
bool GraphEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        Guarded([&] { handlers_.focus(event->type() == QEvent::FocusIn); });
    return QObject::eventFilter(watched, event);
}

} // namespace ui
