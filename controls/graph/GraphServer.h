#pragma once

#include "platform/widgets/HResult.h"

#include <QtGlobal>

// The four server entry points of every graph library, exported unmangled and
// visible where everything else of the library is hidden. Registration writes
// the library's classes under HKEY_CURRENT_USER "Software\Classes" with the
// library's own path.
extern "C" {
Q_DECL_EXPORT platform::HResult DllRegisterServer();
Q_DECL_EXPORT platform::HResult DllUnregisterServer();
Q_DECL_EXPORT platform::HResult DllGetClassObject(const char* classId, const char* interfaceId,
                                                  void** object);
Q_DECL_EXPORT platform::HResult DllCanUnloadNow();
}
