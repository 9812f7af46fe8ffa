#include "KertixServer.h"

#include "Instances.h"
#include "KertixTypeLib.h"
#include "KeyButton.h"
#include "LoggerList.h"
#include "LoggerWorks.h"

#include "platform/widgets/ControlServer.h"

#include <QString>

#include <array>

namespace {

template <typename Control> class Factory : public platform::ClassFactory {
public:
    QWidget* CreateInstance(QWidget* parent) const override { return new Control(parent); }
};

struct ServedClass {
    const platform::ClassRegistration& registration;
    const platform::ClassFactory& factory;
};

const Factory<LoggerList> kLoggerListFactory;
const Factory<LoggerWorks> kLoggerWorksFactory;
const Factory<KeyButton> kKeyButtonFactory;
const std::array kServed{ServedClass{kertix::LoggerListClass, kLoggerListFactory},
                         ServedClass{kertix::LoggerWorksClass, kLoggerWorksFactory},
                         ServedClass{kertix::KeyButtonClass, kKeyButtonFactory}};
const std::array kRegistrations{kertix::LoggerListClass, kertix::LoggerWorksClass, kertix::KeyButtonClass};

platform::ControlServer Server() {
    return {kertix::Library, kRegistrations, platform::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer))};
}

bool SameId(const char* id, std::string_view other) {
    return id && QString::fromLatin1(id).compare(QLatin1StringView(other.data(), static_cast<qsizetype>(other.size())),
                                                  Qt::CaseInsensitive) == 0;
}

} // namespace

platform::HResult DllRegisterServer() {
    return platform::RegisterServer(Server());
}

platform::HResult DllUnregisterServer() {
    return platform::UnregisterServer(Server());
}

platform::HResult DllGetClassObject(const char* classId, const char* interfaceId, void** object) {
    if (!object)
        return platform::E_Pointer;
    *object = nullptr;
    for (const ServedClass& served : kServed) {
        if (!SameId(classId, served.registration.classId))
            continue;
        if (!SameId(interfaceId, platform::ClassFactoryInterfaceId))
            return platform::E_NoInterface;
        *object = const_cast<platform::ClassFactory*>(&served.factory);
        return platform::S_Ok;
    }
    return platform::Class_E_ClassNotAvailable;
}

platform::HResult DllCanUnloadNow() {
    return kertix::LiveInstances() > 0 ? platform::S_False : platform::S_Ok;
}
