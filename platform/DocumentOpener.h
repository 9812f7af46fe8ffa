#pragma once

#include <QString>

#include <functional>

// The one entry point for opening a document in the application the desktop
// has for its type. The user interface installs a handler that hands the file
// to the desktop; tests install one that records. Without a handler nothing opens.
namespace platform {

// True when the desktop took the document.
using DocumentOpenerHandler = std::function<bool(const QString& path)>;

bool OpenDocument(const QString& path);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
DocumentOpenerHandler SetDocumentOpenerHandler(DocumentOpenerHandler handler);

} // namespace platform
