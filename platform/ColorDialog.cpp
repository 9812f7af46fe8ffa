/*
 * Keeps the installed handler in a function-local static and forwards requests to it; without one
 * the answer is nullopt.
 */
#include "ColorDialog.h"

#include <utility>

namespace platform {
namespace {

ColorDialogHandler& Handler() {
    static ColorDialogHandler handler;
    return handler;
}

} // namespace

std::optional<uint32_t> ShowColorDialog(const ColorDialogRequest& request) {
    return Handler() ? Handler()(request) : std::nullopt;
}

ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
