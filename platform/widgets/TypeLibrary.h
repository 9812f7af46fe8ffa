#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// What a control library's type library holds, as constant data: the dispatch
// and event interfaces with their members, and the classes that implement them.
namespace platform {

// The automation types and the C++ types that stand for them in the controls.
enum class VarType {
    Void,       // no value
    I2,         // int16_t
    I4,         // int32_t
    R4,         // float
    R8,         // double
    Bool,       // bool; -1 and 0 at the invoke boundary
    BStr,       // QString
    Date,       // double: OLE date
    OleColor,   // uint32_t
    Font,       // QFont
    Picture,    // QPixmap
    BStrArray,  // QStringList
    DateArray,  // QList<double>: the caller's array of OLE dates
    R8Array,    // QList<double>: the caller's array of doubles
    XPosPixels, // int32_t: a horizontal position in the control's pixels, which a host turns into its own
                // units
    YPosPixels, // int32_t: a vertical one
};

enum class Access { None, Get, Let, Set, Method };

struct ParamInfo {
    std::string_view name;
    VarType type;
    bool byRef = false;
    bool optional = false;
    // What the control receives where it differs from the declared type: the
    // caller's value is converted on the way in.
    std::optional<VarType> receives = std::nullopt;
};

// Short names for the member tables that each type library writes as data.
namespace typelib {
inline constexpr Access Get = Access::Get;
inline constexpr Access Let = Access::Let;
inline constexpr Access Set = Access::Set;
inline constexpr Access Method = Access::Method;
inline constexpr Access None = Access::None;
inline constexpr ParamInfo kNone[1] = {{"", VarType::Void}};
inline constexpr std::span<const ParamInfo> kNoParams = std::span(kNone).first(0);
} // namespace typelib

struct MemberInfo {
    int32_t id;
    std::string_view name;
    Access first;                      // the accessors in the order in which they stand
    Access second;                     // Access::None for a method or a read-only property
    std::span<const ParamInfo> params; // without the value of a Let, Set or Get
    VarType value;
};

struct EventInfo {
    int position;
    int32_t id;
    std::string_view name;
    std::span<const ParamInfo> params;
};

enum TypeFlag : uint32_t {
    Hidden = 1,
    Dual = 2,
    NonExtensible = 4,
    OleAutomation = 8,
    Control = 16,
    Creatable = 32,
};

enum class TypeKind { Dispatch, CoClass, Alias, DispInterface, Enumeration };

struct TypeEntry {
    std::string_view name;
    TypeKind kind;
    std::string_view guid;
    uint16_t major;
    uint16_t minor;
    uint32_t flags;
    std::string_view documentation = {};
};

struct EnumValue {
    std::string_view name;
    int32_t id;
    int32_t value;
};

// One coclass as a host sees it: its dispatch interface, its event interface,
// and every identifier (earlier versions first, the current last) that names each.
struct ControlTypeInfo {
    std::string_view dispatchName;
    std::span<const MemberInfo> members;
    std::span<const std::string_view> dispatchIds;
    std::string_view eventsName;
    std::span<const EventInfo> events;
    std::span<const std::string_view> eventIds;
};

// What a registered class is: a control with its type library, toolbox bitmap
// and status, a property page, or a plain automation class.
enum class ClassKind { Control, PropertyPage, Automation };

// The data that registration writes for one class.
struct ClassRegistration {
    std::string_view userTypeName;
    std::string_view progId;
    std::string_view classId;
    uint32_t miscStatus = 0;
    int toolboxBitmap = 0; // resource number of the library's toolbox bitmap
    ClassKind kind = ClassKind::Control;
};

struct TypeLibraryInfo {
    std::string_view name;
    std::string_view libId;
    uint16_t major;
    uint16_t minor;
    uint32_t locale = 0;
    std::string_view helpString = {};
};

} // namespace platform
