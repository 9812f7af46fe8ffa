/*
 * Keeps the installed handler in a function-local static and forwards requests to it; without one
 * the answer is an empty list.
 */
#include "FileChooser.h"

#include <utility>

namespace platform {
namespace {

FileChooserHandler& Handler() {
    static FileChooserHandler handler;
    return handler;
}

} // namespace

QStringList ShowFileChooser(const FileChooserRequest& request) {
    return Handler() ? Handler()(request) : QStringList();
}

FileChooserHandler SetFileChooserHandler(FileChooserHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
