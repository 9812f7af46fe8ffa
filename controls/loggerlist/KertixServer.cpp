#include "KertixServer.h"

#include "Instances.h"
#include "KertixTypeLib.h"
#include "KeyButton.h"
#include "LoggerList.h"
#include "LoggerWorks.h"

#include "platform/widgets/ControlServer.h"

#include <array>

namespace {

const platform::WidgetFactory<LoggerList> kLoggerListFactory;
const platform::WidgetFactory<LoggerWorks> kLoggerWorksFactory;
const platform::WidgetFactory<KeyButton> kKeyButtonFactory;
const std::array kServed{platform::ServedClass{kertix::LoggerListClass, kLoggerListFactory},
                         platform::ServedClass{kertix::LoggerWorksClass, kLoggerWorksFactory},
                         platform::ServedClass{kertix::KeyButtonClass, kKeyButtonFactory}};
const std::array kRegistrations{kertix::LoggerListClass, kertix::LoggerWorksClass, kertix::KeyButtonClass};

// Its own address names this library's file, also where another library exports the same entries.
platform::ControlServer Server() {
    return {kertix::Library, kRegistrations, platform::LibraryPathOf(reinterpret_cast<const void*>(&Server))};
}

} // namespace

platform::HResult DllRegisterServer() {
    return platform::RegisterServer(Server());
}

platform::HResult DllUnregisterServer() {
    return platform::UnregisterServer(Server());
}

platform::HResult DllGetClassObject(const char* classId, const char* interfaceId, void** object) {
    return platform::GetClassObject(kServed, classId, interfaceId, object);
}

platform::HResult DllCanUnloadNow() {
    return kertix::LiveInstances() > 0 ? platform::S_False : platform::S_Ok;
}
