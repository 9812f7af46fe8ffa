/*
 * Describes the control's automation interface as constant tables: parameter lists first, then the
 * members and events that refer to them, and last the type of the values list. Nothing is computed
 * here; the tables are exposed through the spans at the end. A row ties a dispatch id and a name
 * to a parameter list and, for members, a result type, so ids, order and types have to agree with
 * the control that serves them.
 */
#include "ExtendedTypeLib.h"

using platform::Access;
using platform::ParamInfo;
using platform::VarType;

namespace graph {
namespace {

using namespace platform::typelib;
// Shared by RemoveLoggerFromTable and removeSet, so a change here alters the signature of both;
// kFile, kKeyCode and kNoParams are shared in the same way.
constexpr ParamInfo kSetID[] = {{"setID", VarType::I4}};
constexpr ParamInfo kID[] = {{"ID", VarType::I4}};
constexpr ParamInfo kFile[] = {{"file", VarType::BStr}};
constexpr ParamInfo kLoggerToTable[] = {{"lglID", VarType::I4}, {"setID", VarType::I4}};
constexpr ParamInfo kSetIndex[] = {{"setID", VarType::I4}, {"Index", VarType::I4}};
// Flags do not all have one type: BigPoints is a Bool but AlwaysBigPoints an I4, just as Visible
// is an I4 in kAddTreshold.
constexpr ParamInfo kAddSet[] = {{"Caption", VarType::BStr},
                                 {"Color", VarType::OleColor},
                                 {"BigPoints", VarType::Bool},
                                 {"AlwaysBigPoints", VarType::I4}};
constexpr ParamInfo kAddToolTip[] = {
    {"setID", VarType::I4}, {"Index", VarType::I4}, {"Text", VarType::BStr}, {"Alignment", VarType::I4}};
constexpr ParamInfo kAddTreshold[] = {{"Color", VarType::OleColor},
                                      {"Visible", VarType::I4},
                                      {"BigPoints", VarType::Bool},
                                      {"Value", VarType::R8}};
constexpr ParamInfo kChangeSetColor[] = {{"setID", VarType::I4}, {"Color", VarType::OleColor}};
// GetZooIndex is declared Void, and From and To carry a flag that setID lacks; the two arrays of
// kSetValues and the key codes of the events carry it too.
constexpr ParamInfo kGetZooIndex[] = {
    {"setID", VarType::I4}, {"From", VarType::I4, true}, {"To", VarType::I4, true}};
// The control takes the automation BOOL as the short it is.
constexpr ParamInfo kPrintDiagram[] = {{"bColor", VarType::Bool, false, false, VarType::I2}};
constexpr ParamInfo kSetValues[] = {
    {"setID", VarType::I4}, {"Dates", VarType::DateArray, true}, {"Values", VarType::R8Array, true},
    {"Count", VarType::I4}, {"setScaleValue", VarType::I4},      {"setRound", VarType::I4}};

// Clients that bind early store the ids, so a number has to keep its member. Properties take 1 to
// 9 and methods 10 to 35; LockTableValue stands at 35, out of alphabetical order, which leaves the
// ids before it unmoved. The negative ids are automation's standard ones, such as -501 for
// BackColor. Font pairs Get with Set where the other properties have Let, because it is an object
// and is assigned by reference.
constexpr platform::MemberInfo kMembers[] = {
    {1, "autoUpdate", Get, Let, kNoParams, VarType::Bool},
    {2, "fastMode", Get, Let, kNoParams, VarType::Bool},
    {3, "hasLoggerValuesTable", Get, Let, kNoParams, VarType::Bool},
    {4, "hRasterVisible", Get, Let, kNoParams, VarType::Bool},
    {5, "language", Get, Let, kNoParams, VarType::I2},
    {6, "printDate", Get, Let, kNoParams, VarType::BStr},
    {7, "serveTips", Get, Let, kNoParams, VarType::Bool},
    {8, "serveTipsDelay", Get, Let, kNoParams, VarType::I4},
    {9, "vRasterVisible", Get, Let, kNoParams, VarType::Bool},
    {10, "AddLoggerToTable", Method, None, kLoggerToTable, VarType::Void},
    {11, "AddSeparate", Method, None, kSetIndex, VarType::I4},
    {12, "addSet", Method, None, kAddSet, VarType::I4},
    {13, "addSetPerFile", Method, None, kFile, VarType::I4},
    {14, "AddToolTip", Method, None, kAddToolTip, VarType::I4},
    {15, "AddTreshold", Method, None, kAddTreshold, VarType::I4},
    {16, "ChangeSetColor", Method, None, kChangeSetColor, VarType::Void},
    {17, "ClipControl", Method, None, kNoParams, VarType::Bool},
    {18, "GetZooIndex", Method, None, kGetZooIndex, VarType::Void},
    {19, "hasTwoChannels", Method, None, kFile, VarType::Bool},
    {20, "PrintDiagram", Method, None, kPrintDiagram, VarType::Void},
    {21, "RemoveLoggerFromTable", Method, None, kSetID, VarType::Void},
    {22, "removeSet", Method, None, kSetID, VarType::Void},
    {23, "RemoveToolTip", Method, None, kID, VarType::Void},
    {24, "rescanMinMax", Method, None, kNoParams, VarType::Void},
    {25, "ScrollDown", Method, None, kNoParams, VarType::Void},
    {26, "ScrollLeft", Method, None, kNoParams, VarType::Void},
    {27, "ScrollRight", Method, None, kNoParams, VarType::Void},
    {28, "ScrollUp", Method, None, kNoParams, VarType::Void},
    {29, "setValues", Method, None, kSetValues, VarType::Void},
    {30, "ZoomHistoryBack", Method, None, kNoParams, VarType::Void},
    {31, "ZoomHistoryClear", Method, None, kNoParams, VarType::Void},
    {32, "ZoomHistorySnapshot", Method, None, kNoParams, VarType::Void},
    {33, "ZoomIn", Method, None, kNoParams, VarType::Void},
    {34, "ZoomOut", Method, None, kNoParams, VarType::Void},
    {35, "LockTableValue", Method, None, kNoParams, VarType::Void},
    {-550, "Refresh", Method, None, kNoParams, VarType::Void},
    {-501, "BackColor", Get, Let, kNoParams, VarType::OleColor},
    {-504, "BorderStyle", Get, Let, kNoParams, VarType::I2},
    {-512, "Font", Get, Set, kNoParams, VarType::Font},
    {-513, "ForeColor", Get, Let, kNoParams, VarType::OleColor},
};

constexpr ParamInfo kKeyCode[] = {{"KeyCode", VarType::I2, true}, {"Shift", VarType::I2}};
constexpr ParamInfo kKeyAscii[] = {{"KeyAscii", VarType::I2, true}};
constexpr ParamInfo kMouse[] = {{"MouseX", VarType::XPosPixels}, {"MouseY", VarType::YPosPixels}};
constexpr ParamInfo kOverValue[] = {{"setID", VarType::I4},
                                    {"Index", VarType::I4},
                                    {"MouseX", VarType::XPosPixels},
                                    {"MouseY", VarType::YPosPixels}};
constexpr ParamInfo kRemovedFromTable[] = {{"lglID", VarType::I4}, {"setID", VarType::I4}};

// The control's signals stand in this order.
constexpr platform::EventInfo kEvents[] = {
    {0, -602, "KeyDown", kKeyCode},
    {1, -603, "KeyPress", kKeyAscii},
    {2, -604, "KeyUp", kKeyCode},
    {3, 1, "MouseActivity", kNoParams},
    {4, 2, "MouseMoveEx", kMouse},
    {5, 3, "MouseOverValue", kOverValue},
    {6, 4, "RemovedFromTable", kRemovedFromTable},
    {7, -601, "DblClick", kNoParams},
};

constexpr std::string_view kValuesListDispatchIds[] = {"{F1269DA1-A762-4E8F-8AB9-CE5CE3D12D8C}"};
// An array needs at least one element, so this one holds a filler that first(0) below leaves out,
// giving an empty span.
constexpr std::string_view kNoIds[1] = {""};

} // namespace

// Both spans point to constexpr arrays of static storage, so they stay valid for as long as the
// module is loaded.
const std::span<const platform::MemberInfo> ExtendedMembers = kMembers;
// An event row starts with its position, 0 to 7, followed by its dispatch id: MouseActivity has
// position 3 and id 1. A row put in the middle shifts the positions after it. Event ids may repeat
// member ids, as 1 does for autoUpdate, because the two tables are separate.
const std::span<const platform::EventInfo> ExtendedEvents = kEvents;

const platform::ControlTypeInfo ValuesListType{"ILoggerValuesList",       {}, kValuesListDispatchIds, "", {},
                                               std::span(kNoIds).first(0)};

} // namespace graph
