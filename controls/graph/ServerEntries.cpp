/*
 * Connects the COM server entry points to the platform layer: registration works from this
 * library's configuration and own path, class requests from the served classes, and unloading
 * depends on the module lock count.
 */
#include "GraphServer.h"

#include "GraphConfiguration.h"
#include "ModuleLocks.h"

#include "platform/widgets/ControlServer.h"

namespace {

// Its own address names this library's file, also where another library exports the same entries.
platform::ControlServer Server() {
    const graph::Configuration& configuration = graph::ThisConfiguration();
    // The address of this function lies inside the library, which is how the path is looked up.
    return {configuration.library, configuration.classes,
            platform::LibraryPathOf(reinterpret_cast<const void*>(&Server))};
}

} // namespace

platform::HResult DllRegisterServer() {
    return platform::RegisterServer(Server());
}

platform::HResult DllUnregisterServer() {
    return platform::UnregisterServer(Server());
}

platform::HResult DllGetClassObject(const char* classId, const char* interfaceId, void** object) {
    return platform::GetClassObject(graph::ServedClasses(), classId, interfaceId, object);
}

platform::HResult DllCanUnloadNow() {
    // One remaining lock is enough to keep the library loaded.
    return graph::ModuleLocks() > 0 ? platform::S_False : platform::S_Ok;
}
