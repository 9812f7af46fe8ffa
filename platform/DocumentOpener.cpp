/*
 * Keeps the installed handler in a function-local static and passes paths to it; without one the
 * answer is false.
 */
#include "DocumentOpener.h"

#include <utility>

namespace platform {
namespace {

DocumentOpenerHandler& Handler() {
    static DocumentOpenerHandler handler;
    return handler;
}

} // namespace

bool OpenDocument(const QString& path) {
    return Handler() ? Handler()(path) : false;
}

DocumentOpenerHandler SetDocumentOpenerHandler(DocumentOpenerHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
