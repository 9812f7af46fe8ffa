/*
 * Passes an address to one process-wide handler, which starts out empty, so opening reports false
 * until one is installed.
 */
#include "UrlOpener.h"

#include <utility>

namespace platform {
namespace {

UrlOpenerHandler& Handler() {
    static UrlOpenerHandler handler;
    return handler;
}

} // namespace

bool OpenUrl(const QString& url) {
    return Handler() ? Handler()(url) : false;
}

UrlOpenerHandler SetUrlOpenerHandler(UrlOpenerHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
