#pragma once

#include "platform/widgets/HResult.h"

// The library's four server entry points, exported unmangled. Registration
// writes the classes under HKEY_CURRENT_USER "Software\Classes" with this
// library's own path; DllGetClassObject hands out the class factory of a
// class identifier for the class-factory interface.
extern "C" {
platform::HResult DllRegisterServer();
platform::HResult DllUnregisterServer();
platform::HResult DllGetClassObject(const char* classId, const char* interfaceId, void** object);
platform::HResult DllCanUnloadNow();
}
