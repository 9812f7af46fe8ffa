#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The one entry point for the colour dialog. The user interface installs a
// handler that shows a real dialog; tests install one that answers. Without a
// handler no dialog can be shown, which answers like a cancel.
namespace platform {

struct ColorDialogRequest {
    uint32_t color = 0;          // the colour the dialog starts on, an RGB colour reference
    bool showCustomColors = true; // opens with the custom-colour part shown
};

// The colour chosen as an RGB colour reference; nothing when cancelled.
using ColorDialogHandler = std::function<std::optional<uint32_t>(const ColorDialogRequest&)>;

std::optional<uint32_t> ShowColorDialog(const ColorDialogRequest& request);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);

} // namespace platform
