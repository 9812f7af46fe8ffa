#pragma once

#include <QImage>

#include <functional>

// The one entry point for putting a picture on the clipboard. The default puts
// it on the system clipboard, which on this platform never refuses; tests
// install a handler that refuses, as a clipboard held by another application does.
namespace platform {

// True when the image is on the clipboard; false leaves the clipboard as it was.
using ClipboardHandler = std::function<bool(const QImage&)>;

bool PutImageOnClipboard(const QImage& image);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
ClipboardHandler SetClipboardHandler(ClipboardHandler handler);

} // namespace platform
