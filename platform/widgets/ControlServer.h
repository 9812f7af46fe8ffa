#pragma once

#include "HResult.h"
#include "TypeLibrary.h"

#include <QString>

#include <span>
#include <string_view>

class QWidget;

// Registration and creation of controls, standing in for an in-process COM
// control server: registering writes the classes and the type library under
// HKEY_CURRENT_USER "Software\Classes" in the standard layout, and a host
// creates a control by ProgID or class identifier only while its class is
// registered, through the DllGetClassObject export of the library that the
// registration names.
namespace platform {

inline constexpr std::string_view ClassFactoryInterfaceId = "{00000001-0000-0000-C000-000000000046}";

class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual QWidget* CreateInstance(QWidget* parent) const = 0;
};

// The signature of a control library's DllGetClassObject export.
using GetClassObjectFunction = HResult (*)(const char* classId, const char* interfaceId, void** object);

struct ControlServer {
    TypeLibraryInfo library;
    std::span<const ClassRegistration> classes;
    QString libraryPath; // the shared library that serves the classes
};

HResult RegisterServer(const ControlServer& server);
HResult UnregisterServer(const ControlServer& server);

// The file of the shared library that holds the given address (a function of it).
QString LibraryPathOf(const void* address);

// The created control, or nullptr with the reason in result (class not
// registered, library or class not available).
QWidget* CreateControl(const QString& progIdOrClassId, QWidget* parent, HResult* result = nullptr);

} // namespace platform
