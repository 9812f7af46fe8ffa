/*
 * Keeps the installed handler in a function-local static and forwards requests to it; without one
 * the answer is an empty string.
 */
#include "FolderDialog.h"

#include <utility>

namespace platform {
namespace {

FolderDialogHandler& Handler() {
    static FolderDialogHandler handler;
    return handler;
}

} // namespace

QString ShowFolderDialog(const FolderDialogRequest& request) {
    return Handler() ? Handler()(request) : QString();
}

FolderDialogHandler SetFolderDialogHandler(FolderDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
