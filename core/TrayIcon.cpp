/*
 * Writes one flag to the current user's registry as a single-byte value, 1 or 0; no outcome
 * reaches the caller.
 */
#include "TrayIcon.h"

#include "core/clsRegistry.h"

using namespace Qt::StringLiterals;

void SetIrDATrayIcon(bool Show) {
    clsRegistry().RegBinValue(RegistryRoot::CurrentUser, u"Control Panel\\Infrared\\Global\\"_s,
                              u"ShowTrayIcon"_s, Show ? 1 : 0);
}
