/*
 * Keeps one handler for the whole process in a function-local static, built on first use, and
 * passes each request on to it.
 */
#include "SaveDialog.h"

#include <utility>

namespace platform {
namespace {

SaveDialogHandler& Handler() {
    static SaveDialogHandler handler;
    return handler;
}

} // namespace

std::optional<QString> ShowSaveDialog(const SaveDialogRequest& request) {
    return Handler() ? Handler()(request) : std::nullopt;
}

SaveDialogHandler SetSaveDialogHandler(SaveDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
