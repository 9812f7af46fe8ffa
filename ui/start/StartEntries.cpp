/*
 * Keeps one replaceable handler per dialog and forwards each request to it. The setters swap a
 * handler in and hand back the old one, so a caller can restore it later; passing an empty handler
 * uninstalls the dialog.
 */
#include "StartEntries.h"

#include <utility>

namespace ui {
namespace {

// A function-local static is built on first use, so a handler can be installed even while other
// static objects are still being initialised.
CalibrateDialogHandler& Calibrate() {
    static CalibrateDialogHandler handler;
    return handler;
}

OffsetDialogHandler& Offset() {
    static OffsetDialogHandler handler;
    return handler;
}

TextDialogHandler& Text() {
    static TextDialogHandler handler;
    return handler;
}

} // namespace

CalibrateDialogHandler SetCalibrateDialogHandler(CalibrateDialogHandler handler) {
    return std::exchange(Calibrate(), std::move(handler));
}

OffsetDialogHandler SetOffsetDialogHandler(OffsetDialogHandler handler) {
    return std::exchange(Offset(), std::move(handler));
}

TextDialogHandler SetTextDialogHandler(TextDialogHandler handler) {
    return std::exchange(Text(), std::move(handler));
}

bool ShowCalibrateDialog(QWidget& owner, int16_t position, float version) {
    // Calling an empty std::function throws, hence the test first.
    if (!Calibrate())
        return false;
    Calibrate()(owner, position, version);
    return true;
}

bool ShowOffsetDialog(QWidget& owner, int16_t position) {
    if (!Offset())
        return false;
    Offset()(owner, position);
    return true;
}

// Without a handler the request is dropped, and the caller gets no sign of it.
void ShowTextDialog(int16_t index) {
    if (Text())
        Text()(index);
}

} // namespace ui
