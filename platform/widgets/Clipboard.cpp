/*
 * Sends pictures through one process-wide handler that starts as the system clipboard writer.
 * Installing an empty handler puts that writer back, so the handler can be called without a test
 * for emptiness.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace platform {
namespace {

bool PutOnSystemClipboard(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Qt returns null here while no application object exists.
    if (!clipboard)
        return false;
    clipboard->setImage(image);
    return true;
}

ClipboardHandler& Handler() {
    static ClipboardHandler handler = PutOnSystemClipboard;
    return handler;
}

} // namespace

bool PutImageOnClipboard(const QImage& image) {
    return Handler()(image);
}

ClipboardHandler SetClipboardHandler(ClipboardHandler handler) {
    ClipboardHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : ClipboardHandler(PutOnSystemClipboard);
    return previous;
}

} // namespace platform
