#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// Registers a control library when one of its classes is unregistered or
// registered from another file (another build of the program). False when
// the library cannot be loaded or its registration fails.
bool EnsureControlLibraryRegistered(const QString& libraryPath, const QStringList& progIds);

} // namespace ui
