/*
 * Writes and removes the registry entries that describe a library's controls, and creates a
 * control by following those entries. Creation goes from ProgID to class identifier to library
 * path, then loads the library and asks its DllGetClassObject export for a factory. Registry
 * changes run through small helpers that first consult one shared fault predicate, and the &&
 * chains built from them stop at the first failure.
 */
#include "ControlServer.h"

#include "platform/RegistryStore.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;
const QString kClasses = u"Software\\Classes\\"_s;
// The type library holds controls (LIBFLAG_FCONTROL).
const QString kTypeLibraryFlags = u"2"_s;

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString ClassKey(std::string_view classId) {
    return kClasses + u"CLSID\\"_s + Text(classId);
}

QString TypeLibraryKey(const TypeLibraryInfo& library) {
    return kClasses + u"TypeLib\\"_s + Text(library.libId);
}

QString VersionText(const TypeLibraryInfo& library) {
    return u"%1.%2"_s.arg(library.major).arg(library.minor);
}

// The predicate is shared by the whole process and starts empty, which makes no key faulty.
std::function<bool(const QString& key)>& Fault() {
    static std::function<bool(const QString& key)> fault;
    return fault;
}

bool Faulty(const QString& key) {
    return Fault() && Fault()(key);
}

bool WriteValue(const QString& key, const QString& name, const QString& value) {
    return !Faulty(key) && RegWriteValue(kRoot, key, name, RegValue::String(value));
}

bool WriteDefault(const QString& key, const QString& value) {
    return WriteValue(key, QString(), value);
}

// The two names are linked both ways: the class key holds the ProgID, and the ProgID key holds the
// class identifier that CreateControl and RegisteredLibrary look up. A class without a ProgID gets
// just its class key and can be created by identifier alone.
bool WriteClassKeys(const ControlServer& server, const ClassRegistration& entry) {
    const QString key = ClassKey(entry.classId);
    const QString progId = Text(entry.progId);
    const QString typeName = Text(entry.userTypeName);
    return WriteDefault(key, typeName) && WriteDefault(key + u"\\InprocServer32"_s, server.libraryPath) &&
           WriteValue(key + u"\\InprocServer32"_s, u"ThreadingModel"_s, u"Apartment"_s) &&
           (progId.isEmpty() ||
            (WriteDefault(key + u"\\ProgID"_s, progId) && WriteDefault(kClasses + progId, typeName) &&
             WriteDefault(kClasses + progId + u"\\CLSID"_s, Text(entry.classId))));
}

bool WriteControlKeys(const ControlServer& server, const ClassRegistration& entry) {
    const QString key = ClassKey(entry.classId);
    // The Control key is a marker without a value, so it is created directly rather than through
    // WriteValue and has to ask for the fault itself.
    return !Faulty(key + u"\\Control"_s) && RegCreateKey(kRoot, key + u"\\Control"_s) &&
           WriteDefault(key + u"\\MiscStatus"_s, QString::number(entry.miscStatus)) &&
           WriteDefault(key + u"\\ToolboxBitmap32"_s,
                        u"%1, %2"_s.arg(server.libraryPath).arg(entry.toolboxBitmap)) &&
           WriteDefault(key + u"\\TypeLib"_s, Text(server.library.libId)) &&
           WriteDefault(key + u"\\Version"_s, VersionText(server.library));
}

bool RegisterClass(const ControlServer& server, const ClassRegistration& entry) {
    return WriteClassKeys(server, entry) &&
           (entry.kind != ClassKind::Control || WriteControlKeys(server, entry));
}

bool RegisterTypeLibrary(const ControlServer& server) {
    // Version 1 and 0 of a library end up under its identifier as the subkey "1.0".
    const QString key = TypeLibraryKey(server.library) + u'\\' + VersionText(server.library);
    return WriteDefault(key, Text(server.library.name)) && WriteDefault(key + u"\\0\\win32"_s, server.libraryPath) &&
           WriteDefault(key + u"\\FLAGS"_s, kTypeLibraryFlags) &&
           WriteDefault(key + u"\\HELPDIR"_s, QFileInfo(server.libraryPath).absolutePath());
}

// Missing keys are no failure: unregistering twice succeeds.
bool RemoveKey(const QString& key) {
    return !Faulty(key) && (!RegKeyExists(kRoot, key) || RegDeleteKey(kRoot, key));
}

bool UnregisterClass(const ClassRegistration& entry) {
    // The test for an empty ProgID is essential: without it the key would be "Software\Classes\"
    // itself, the parent of all registered classes.
    return RemoveKey(ClassKey(entry.classId)) &&
           (entry.progId.empty() || RemoveKey(kClasses + Text(entry.progId)));
}

// A null identifier matches nothing. Case is ignored because the hexadecimal digits of an
// identifier may be written either way.
bool SameId(const char* id, std::string_view other) {
    return id && QString::fromLatin1(id).compare(
                     QLatin1StringView(other.data(), static_cast<qsizetype>(other.size())),
                     Qt::CaseInsensitive) == 0;
}

// A missing value, one that is not a string and an empty one all count as not registered.
std::optional<QString> DefaultText(const QString& key) {
    const std::optional<RegValue> value = RegReadValue(kRoot, key, QString());
    if (!value || value->kind != RegValueKind::String || value->text.isEmpty())
        return std::nullopt;
    return value->text;
}

} // namespace

// Both stop at the first failure and keep what was written or removed before it.
HResult RegisterServer(const ControlServer& server) {
    if (!RegisterTypeLibrary(server))
        return SelfReg_E_TypeLib;
    for (const ClassRegistration& entry : server.classes)
        if (!RegisterClass(server, entry))
            return SelfReg_E_Class;
    return S_Ok;
}

HResult UnregisterServer(const ControlServer& server) {
    // The library identifier is this library's alone, whatever the version.
    if (!RemoveKey(TypeLibraryKey(server.library)))
        return SelfReg_E_TypeLib;
    for (const ClassRegistration& entry : server.classes)
        if (!UnregisterClass(entry))
            return SelfReg_E_Class;
    return S_Ok;
}

void SetRegistrationFault(std::function<bool(const QString& key)> fault) {
    Fault() = std::move(fault);
}

// The result is cleared before the search, so a caller that passes a valid pointer sees null after
// a failure. The class is looked up before the interface: a known class asked for another
// interface gives E_NoInterface, not Class_E_ClassNotAvailable. The factory handed out is the one
// in the served list; the caller borrows it and must not delete it.
HResult GetClassObject(std::span<const ServedClass> served, const char* classId, const char* interfaceId,
                       void** object) {
    if (!object)
        return E_Pointer;
    *object = nullptr;
    for (const ServedClass& entry : served) {
        if (!SameId(classId, entry.registration.classId))
            continue;
        if (!SameId(interfaceId, ClassFactoryInterfaceId))
            return E_NoInterface;
        *object = const_cast<ClassFactory*>(&entry.factory);
        return S_Ok;
    }
    return Class_E_ClassNotAvailable;
}

QString LibraryPathOf(const void* address) {
    Dl_info info{};
    // dladdr returns 0 when no loaded object contains the address. The name it reports can be
    // relative, hence the conversion to an absolute path.
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// Reads the registry alone; the library is neither loaded nor checked for existence.
QString RegisteredLibrary(const QString& progId) {
    const std::optional<QString> classId = DefaultText(kClasses + progId + u"\\CLSID"_s);
    return classId ? DefaultText(kClasses + u"CLSID\\"_s + *classId + u"\\InprocServer32"_s).value_or(QString())
                   : QString();
}

QWidget* CreateControl(const QString& progIdOrClassId, QWidget* parent, HResult* result) {
    HResult ignored = S_Ok;
    // With a reference to fall back on, the code below can set the result without testing whether
    // the caller wanted it.
    HResult& hr = result ? *result : ignored;
    // A leading brace marks a class identifier, which skips the ProgID step but still needs a
    // registered library path.
    const std::optional<QString> classId =
        progIdOrClassId.startsWith(u'{') ? std::optional(progIdOrClassId) : DefaultText(kClasses + progIdOrClassId + u"\\CLSID"_s);
    const std::optional<QString> path =
        classId ? DefaultText(kClasses + u"CLSID\\"_s + *classId + u"\\InprocServer32"_s) : std::nullopt;
    if (!path) {
        hr = Regdb_E_ClassNotReg;
        return nullptr;
    }
    // Already loaded libraries are found again, not loaded twice; none is unloaded.
    QLibrary library(*path);
    // resolve loads the library if necessary and gives null both when loading fails and when the
    // export is missing, so the two cases share one result code.
    const auto getClassObject = reinterpret_cast<GetClassObjectFunction>(library.resolve("DllGetClassObject"));
    if (!getClassObject) {
        hr = Class_E_ClassNotAvailable;
        return nullptr;
    }
    void* object = nullptr;
    // The byte array needs a name of its own because the export receives a pointer into it.
    const QByteArray classIdText = classId->toLatin1();
    hr = getClassObject(classIdText.constData(), ClassFactoryInterfaceId.data(), &object);
    if (hr != S_Ok || !object)
        return nullptr;
    // The pointer must have been stored as a ClassFactory pointer, as GetClassObject does, because
    // a cast from void cannot adjust the address of a derived type.
    return static_cast<const ClassFactory*>(object)->CreateInstance(parent);
}

} // namespace platform
