/*
 * Checks that each given class is registered from the given library file, and otherwise calls the
 * library's own registration function.
 */
#include "ControlRegistration.h"

#include "platform/widgets/ControlServer.h"

#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

namespace ui {
namespace {

using RegisterServerFunction = platform::HResult (*)();

// A canonical path has links resolved and is empty for a missing file, so two missing files do not
// count as the same.
bool SameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool EnsureControlLibraryRegistered(const QString& libraryPath, const QStringList& progIds) {
    const bool registeredHere = std::all_of(progIds.begin(), progIds.end(), [&](const QString& progId) {
        return SameFile(platform::RegisteredLibrary(progId), libraryPath);
    });
    if (registeredHere)
        return true;
    // The library stays loaded: its controls are made from it.
    QLibrary library(libraryPath);
    // Resolving loads the library if needed and gives null on failure, which ends in false below.
    const auto registerServer = reinterpret_cast<RegisterServerFunction>(library.resolve("DllRegisterServer"));
    return registerServer && registerServer() == platform::S_Ok;
}

} // namespace ui
