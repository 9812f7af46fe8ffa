#pragma once

#include "HResult.h"
#include "TypeLibrary.h"

#include <QString>

#include <functional>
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

// The factory of a class that makes a new widget of that class per request.
template <typename Widget> class WidgetFactory : public ClassFactory {
public:
    QWidget* CreateInstance(QWidget* parent) const override { return new Widget(parent); }
};

// A class that a library serves, with the factory that makes its objects.
struct ServedClass {
    const ClassRegistration& registration;
    const ClassFactory& factory;
};

// What DllGetClassObject answers: the factory of the class for the
// class-factory interface.
HResult GetClassObject(std::span<const ServedClass> served, const char* classId, const char* interfaceId,
                       void** object);

// The signature of a control library's DllGetClassObject export.
using GetClassObjectFunction = HResult (*)(const char* classId, const char* interfaceId, void** object);

struct ControlServer {
    TypeLibraryInfo library;
    std::span<const ClassRegistration> classes;
    QString libraryPath; // the shared library that serves the classes
};

// Registration writes the type library, then each class; unregistration
// removes the type library, then each class. Both stop at the first failure
// (SelfReg_E_TypeLib or SelfReg_E_Class) and keep what they did before it.
HResult RegisterServer(const ControlServer& server);
HResult UnregisterServer(const ControlServer& server);

// For tests: every registry write or removal under a key for which the
// predicate holds fails. An empty function ends the fault.
void SetRegistrationFault(std::function<bool(const QString& key)> fault);

// The file of the shared library that holds the given address (a function of it).
QString LibraryPathOf(const void* address);

// The shared library that the registration of a ProgID names; "" when the
// class is not registered.
QString RegisteredLibrary(const QString& progId);

// The created control, or nullptr with the reason in result (class not
// registered, library or class not available).
QWidget* CreateControl(const QString& progIdOrClassId, QWidget* parent, HResult* result = nullptr);

} // namespace platform
