#pragma once

#include <QString>

#include <functional>

// The one entry point for opening a web address in the desktop's browser.
// The user interface installs a handler that hands the address to the
// desktop; tests install one that records. Without a handler nothing opens.
namespace platform {

// True when a browser took the address.
using UrlOpenerHandler = std::function<bool(const QString& url)>;

bool OpenUrl(const QString& url);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
UrlOpenerHandler SetUrlOpenerHandler(UrlOpenerHandler handler);

} // namespace platform
