/*
 * Keeps one process-wide handler in a function-local static, built on first use, which
 * ShowPrintSetup() calls and SetPrintSetupHandler() swaps out.
 */
#include "PrintSetup.h"

#include <utility>

namespace platform {
namespace {

PrintSetupHandler& Handler() {
    static PrintSetupHandler handler;
    return handler;
}

} // namespace

std::shared_ptr<QPrinter> ShowPrintSetup(const PrintSetupRequest& request) {
    return Handler() ? Handler()(request) : nullptr;
}

PrintSetupHandler SetPrintSetupHandler(PrintSetupHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
