#include "KertixTypeLib.h"

#include <string_view>

using platform::Access;
using platform::ParamInfo;
using platform::VarType;

namespace kertix {
namespace {

using namespace platform::typelib;
constexpr ParamInfo kIndex[] = {{"Index", VarType::I2}};
constexpr ParamInfo kLine[] = {{"Line", VarType::I2}};
constexpr ParamInfo kIndexByRef[] = {{"Index", VarType::I2, true}};

constexpr ParamInfo kCreateValue[] = {{"X_Visible", VarType::Bool, true, true},
                                      {"Y_Visible", VarType::Bool, true, true},
                                      {"ExtraLine", VarType::Bool, true, true}};
constexpr ParamInfo kMemoryLevel[] = {
    {"Index", VarType::I2}, {"Color", VarType::OleColor, true}, {"ToolTipText", VarType::BStr, true}};
constexpr ParamInfo kStatus[] = {{"Index", VarType::I2}, {"ToolTipText", VarType::BStr, true}};

constexpr platform::MemberInfo kLoggerListMembers[] = {
    {0x6803001D, "BackColor", Get, Let, kNoParams, VarType::OleColor},
    {0x6803001C, "ValueBackColor", Get, Let, kIndex, VarType::OleColor},
    {0x6803001B, "ForeColor", Get, Let, kNoParams, VarType::I4},
    {0x6803001A, "Enabled", Get, Let, kNoParams, VarType::Bool},
    {-512, "Font", Get, Set, kNoParams, VarType::Font},
    {0x68030019, "LoggerName", Let, Get, kIndex, VarType::BStr},
    {0x68030018, "LoggerType", Let, Get, kIndex, VarType::BStr},
    {0x68030017, "LoggerFrom", Let, Get, kIndex, VarType::BStr},
    {0x68030016, "LoggerTimeFrom", Let, Get, kIndex, VarType::Date},
    {0x68030015, "LoggerTo", Let, Get, kIndex, VarType::BStr},
    {0x68030014, "LoggerTimeTo", Let, Get, kIndex, VarType::Date},
    {0x68030013, "LoggerPeriode", Let, Get, kIndex, VarType::BStr},
    {0x68030012, "LoggerMinMax", Let, Get, kIndex, VarType::BStr},
    {0x68030011, "LoggerXMinMax", Let, Get, kIndex, VarType::BStr},
    {0x68030010, "LoggerYMinMax", Let, Get, kIndex, VarType::BStr},
    {0x6803000F, "LoggerCheck", Let, Get, kIndex, VarType::Bool},
    {0x6803000E, "LoggerXCheck", Let, Get, kIndex, VarType::Bool},
    {0x6803000D, "LoggerYCheck", Let, Get, kIndex, VarType::Bool},
    {0x6803000C, "LoggerColor", Let, Get, kIndex, VarType::OleColor},
    {0x6803000B, "LoggerXColor", Let, Get, kIndex, VarType::OleColor},
    {0x6803000A, "LoggerYColor", Let, Get, kIndex, VarType::OleColor},
    {0x68030009, "ValueCounter", Get, None, kNoParams, VarType::I2},
    {0x68030008, "LoggerCaptionX", Let, Get, kIndex, VarType::BStr},
    {0x68030007, "LoggerCaptionY", Let, Get, kIndex, VarType::BStr},
    {0x68030006, "LoggerCaptionExtraLine", Let, Get, kIndex, VarType::BStr},
    {0x6003001E, "Refresh", Method, None, kNoParams, VarType::Void},
    {0x60030075, "CreateValue", Method, None, kCreateValue, VarType::I2},
    {0x60030076, "DestroyValue", Method, None, kIndexByRef, VarType::Void},
    {0x68030005, "AutoUpdate", Get, Let, kNoParams, VarType::Bool},
    {0x68030004, "Treshold", Let, Get, kNoParams, VarType::Bool},
    {0x68030003, "TresholdID", Get, None, kNoParams, VarType::I2},
    {0x68030002, "TresholdLineValue", Let, Get, kLine, VarType::BStr},
    {0x68030001, "TresholdColor", Let, Get, kLine, VarType::OleColor},
    {0x68030000, "TresholdCheck", Let, Get, kLine, VarType::Bool},
    {0x68030077, "TresholdEnabled", Let, Get, kLine, VarType::Bool},
};

constexpr platform::MemberInfo kLoggerWorksMembers[] = {
    {0x68030014, "ValueBackColor", Get, Let, kIndex, VarType::OleColor},
    {0x68030013, "ValueForeColor", Get, Let, kIndex, VarType::OleColor},
    {0x60030049, "CreateValue", Method, None, kNoParams, VarType::I2},
    {0x68030012, "BackColor", Get, Let, kNoParams, VarType::OleColor},
    {-512, "Font", Get, Set, kNoParams, VarType::Font},
    {0x68030011, "LoggerID", Let, Get, kIndex, VarType::BStr},
    {0x68030010, "LoggerName", Let, Get, kIndex, VarType::BStr},
    {0x6803000F, "LoggerType", Let, Get, kIndex, VarType::BStr},
    {0x6803000E, "LoggerMemoryLevel", Let, Get, kMemoryLevel, VarType::R8},
    {0x6803000D, "LoggerMemoryLevelVisible", Let, Get, kIndex, VarType::Bool},
    {0x6803000C, "ReadCaption", Let, Get, kIndex, VarType::BStr},
    {0x6803000B, "ReadEnabled", Let, Get, kIndex, VarType::Bool},
    {0x6803000A, "StartCaption", Let, Get, kIndex, VarType::BStr},
    {0x68030009, "StartEnabled", Let, Get, kIndex, VarType::Bool},
    {0x68030008, "OnLineCaption", Let, Get, kIndex, VarType::BStr},
    {0x68030007, "OnLineEnabled", Let, Get, kIndex, VarType::Bool},
    {0x60030050, "DestroyValue", Method, None, kIndexByRef, VarType::Void},
    {0x68030006, "HeadID", Let, Get, kNoParams, VarType::BStr},
    {0x68030005, "HeadName", Let, Get, kNoParams, VarType::BStr},
    {0x68030004, "HeadType", Let, Get, kNoParams, VarType::BStr},
    {0x68030003, "SelectBackColor", Let, Get, kNoParams, VarType::OleColor},
    {0x68030002, "SelectForeColor", Let, Get, kNoParams, VarType::OleColor},
    {0x60030051, "SelectValue", Method, None, kIndex, VarType::Void},
    {0x68030001, "LoggerStatus", Get, Set, kStatus, VarType::Picture},
    {0x68030000, "AutoUpdate", Get, Let, kNoParams, VarType::Bool},
};

constexpr platform::MemberInfo kKeyButtonMembers[] = {
    {0x68030000, "Keys", Let, Get, kNoParams, VarType::Bool},
};

constexpr ParamInfo kRowMouse[] = {{"Index", VarType::I2, true},
                                   {"Button", VarType::I2, true},
                                   {"Shift", VarType::I2, true},
                                   {"X", VarType::R4, true},
                                   {"Y", VarType::R4, true}};
constexpr ParamInfo kRowKeyPress[] = {{"Index", VarType::I2, true}, {"KeyAscii", VarType::I2, true}};
constexpr ParamInfo kRowIndex[] = {{"Index", VarType::I2, true}};
constexpr ParamInfo kKeyCode[] = {{"KeyCode", VarType::I2, true}, {"Shift", VarType::I2, true}};
constexpr ParamInfo kKeyAscii[] = {{"KeyAscii", VarType::I2, true}};
constexpr ParamInfo kMouse[] = {{"Button", VarType::I2, true},
                                {"Shift", VarType::I2, true},
                                {"X", VarType::R4, true},
                                {"Y", VarType::R4, true}};
constexpr ParamInfo kFileNames[] = {{"FileName", VarType::BStrArray, true}};
constexpr ParamInfo kLineByValue[] = {{"Line", VarType::I2}};

constexpr platform::EventInfo kLoggerListEvents[] = {
    {0, 1, "LoggerValueMouseDown", kRowMouse},
    {1, 2, "LoggerValueMouseMove", kRowMouse},
    {2, 3, "LoggerValueMouseUp", kRowMouse},
    {3, 19, "LoggerValueKeyPress", kRowKeyPress},
    {4, 4, "LoggerCheckClick", kRowIndex},
    {5, 5, "LoggerColorClick", kRowIndex},
    {6, 6, "LoggerCheckXClick", kRowIndex},
    {7, 7, "LoggerColorXClick", kRowIndex},
    {8, 8, "LoggerCheckYClick", kRowIndex},
    {9, 9, "LoggerColorYClick", kRowIndex},
    {10, 10, "KeyDown", kKeyCode},
    {11, 11, "KeyPress", kKeyAscii},
    {12, 12, "KeyUp", kKeyCode},
    {13, 13, "MouseDown", kMouse},
    {14, 14, "MouseMove", kMouse},
    {15, 15, "MouseUp", kMouse},
    {16, 16, "DragNewFile", kFileNames},
    {17, 17, "LoggerTresholdColorClick", kLineByValue},
    {18, 18, "LoggerTresholdCheckClick", kLineByValue},
};

constexpr platform::EventInfo kLoggerWorksEvents[] = {
    {0, 1, "LoggerValueMouseDown", kRowMouse},
    {1, 2, "LoggerValueMouseMove", kRowMouse},
    {2, 3, "LoggerValueMouseUp", kRowMouse},
    {3, 4, "LoggerReadClick", kRowIndex},
    {4, 5, "LoggerStartClick", kRowIndex},
    {5, 6, "LoggerOnLineClick", kRowIndex},
    {6, 8, "DblClick", kRowIndex},
    {7, 7, "DragNewFile", kFileNames},
};

constexpr platform::EventInfo kKeyButtonEvents[] = {
    {0, 1, "ClickTop", kNoParams},    {1, 2, "ClickBottom", kNoParams},  {2, 3, "ClickLeft", kNoParams},
    {3, 4, "ClickRight", kNoParams},  {4, 5, "ClickCenter", kNoParams},  {5, 6, "ClickZoomIn", kNoParams},
    {6, 7, "ClickZoomOut", kNoParams}, {7, 8, "ClickResize", kNoParams}, {8, 9, "ClickBack", kNoParams},
};

// Earlier versions first, the current last.
constexpr std::string_view kLoggerListDispatchIds[] = {"{4209A5B1-AF14-11D4-97EB-BFA942AA8599}",
                                                        "{4F9D9BA7-28CD-11D5-9876-85A897AA2899}",
                                                        "{601269DC-4544-11D5-9895-83B2F16AD399}"};
constexpr std::string_view kLoggerListEventIds[] = {"{4209A5B3-AF14-11D4-97EB-BFA942AA8599}",
                                                     "{4F9D9BA8-28CD-11D5-9876-85A897AA2899}",
                                                     "{601269DD-4544-11D5-9895-83B2F16AD399}"};
constexpr std::string_view kLoggerWorksDispatchIds[] = {"{4209A5B4-AF14-11D4-97EB-BFA942AA8599}",
                                                         "{F68F0649-2739-11D5-9873-B56412512B99}"};
constexpr std::string_view kLoggerWorksEventIds[] = {"{4209A5B5-AF14-11D4-97EB-BFA942AA8599}",
                                                      "{F68F064A-2739-11D5-9873-B56412512B99}"};
constexpr std::string_view kKeyButtonDispatchIds[] = {"{4209A5B6-AF14-11D4-97EB-BFA942AA8599}"};
constexpr std::string_view kKeyButtonEventIds[] = {"{4209A5B7-AF14-11D4-97EB-BFA942AA8599}"};

using platform::TypeKind;
using enum platform::TypeFlag;

constexpr platform::TypeEntry kTypeEntries[] = {
    {"_LoggerList", TypeKind::Dispatch, "{601269DC-4544-11D5-9895-83B2F16AD399}", 1, 2,
     Hidden | Dual | NonExtensible | OleAutomation},
    {"LoggerList", TypeKind::CoClass, "{D36B4346-AF07-11D4-97EB-BFA942AA8599}", 1, 2, Control},
    {"LoggerList___v0", TypeKind::Alias, "{4209A5B1-AF14-11D4-97EB-BFA942AA8599}", 1, 0, Hidden},
    {"LoggerList___v1", TypeKind::Alias, "{4F9D9BA7-28CD-11D5-9876-85A897AA2899}", 1, 1, Hidden},
    {"_LoggerWorks", TypeKind::Dispatch, "{F68F0649-2739-11D5-9873-B56412512B99}", 1, 1,
     Hidden | Dual | NonExtensible | OleAutomation},
    {"LoggerWorks", TypeKind::CoClass, "{D36B434B-AF07-11D4-97EB-BFA942AA8599}", 1, 1, Control},
    {"LoggerWorks___v0", TypeKind::Alias, "{4209A5B4-AF14-11D4-97EB-BFA942AA8599}", 1, 0, Hidden},
    {"_KeyButton", TypeKind::Dispatch, "{4209A5B6-AF14-11D4-97EB-BFA942AA8599}", 1, 0,
     Hidden | Dual | NonExtensible | OleAutomation},
    {"KeyButton", TypeKind::CoClass, "{D36B434E-AF07-11D4-97EB-BFA942AA8599}", 1, 0, Control},
    {"__LoggerList", TypeKind::DispInterface, "{601269DD-4544-11D5-9895-83B2F16AD399}", 1, 2, Hidden | NonExtensible},
    {"__LoggerWorks", TypeKind::DispInterface, "{F68F064A-2739-11D5-9873-B56412512B99}", 1, 1, Hidden | NonExtensible},
    {"__KeyButton", TypeKind::DispInterface, "{4209A5B7-AF14-11D4-97EB-BFA942AA8599}", 1, 0, Hidden | NonExtensible},
    {"BorderStyle", TypeKind::Enumeration, "{4209A5B2-AF14-11D4-97EB-BFA942AA8599}", 1, 0, 0},
};

constexpr platform::EnumValue kBorderStyle[] = {{"Kein", 0x40000000, 0}, {"Fest", 0x40000001, 1}};

// OLE misc status: recompose on resize, can't link inside, inside-out, activate
// when visible, set client site first; the key pad adds acts like button and label.
constexpr uint32_t kListMiscStatus = 0x20191;
constexpr uint32_t kKeyPadMiscStatus = 0x23191;

} // namespace

const platform::TypeLibraryInfo Library{"Kertix", "{D36B4344-AF07-11D4-97EB-BFA942AA8599}", 5, 3};
const std::span<const platform::TypeEntry> TypeEntries = kTypeEntries;
const std::span<const platform::EnumValue> BorderStyleValues = kBorderStyle;

const platform::ControlTypeInfo LoggerListType{"_LoggerList",   kLoggerListMembers, kLoggerListDispatchIds,
                                               "__LoggerList", kLoggerListEvents,  kLoggerListEventIds};
const platform::ControlTypeInfo LoggerWorksType{"_LoggerWorks",   kLoggerWorksMembers, kLoggerWorksDispatchIds,
                                                "__LoggerWorks", kLoggerWorksEvents,  kLoggerWorksEventIds};
const platform::ControlTypeInfo KeyButtonType{"_KeyButton",   kKeyButtonMembers, kKeyButtonDispatchIds,
                                              "__KeyButton", kKeyButtonEvents,  kKeyButtonEventIds};

const platform::ClassRegistration LoggerListClass{"LoggerList", "Kertix.LoggerList",
                                                  "{D36B4346-AF07-11D4-97EB-BFA942AA8599}", kListMiscStatus, 30002};
const platform::ClassRegistration LoggerWorksClass{"LoggerWorks", "Kertix.LoggerWorks",
                                                   "{D36B434B-AF07-11D4-97EB-BFA942AA8599}", kListMiscStatus, 30001};
const platform::ClassRegistration KeyButtonClass{"KeyButton", "Kertix.KeyButton",
                                                 "{D36B434E-AF07-11D4-97EB-BFA942AA8599}", kKeyPadMiscStatus, 30000};

} // namespace kertix
