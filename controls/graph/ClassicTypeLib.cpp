/*
 * Holds the constant tables that describe the classic control's methods, properties and events.
 * Parameter lists come first, and each table row names one of them or kNoParams, so members with
 * the same signature share a list. The tables are private to this source; two spans at the end
 * make them available to the configuration, which passes them on to the platform layer.
 */
#include "ClassicTypeLib.h"

using platform::Access;
using platform::ParamInfo;
using platform::VarType;

namespace graph {
namespace {

using namespace platform::typelib;
constexpr ParamInfo kSetID[] = {{"setID", VarType::I4}};
constexpr ParamInfo kID[] = {{"ID", VarType::I4}};
constexpr ParamInfo kSetIndex[] = {{"setID", VarType::I4}, {"Index", VarType::I4}};
constexpr ParamInfo kSetValues[] = {
    {"setID", VarType::I4}, {"Dates", VarType::DateArray, true}, {"Values", VarType::R8Array, true},
    {"Count", VarType::I4}, {"setScaleValue", VarType::I4},      {"setRound", VarType::I4}};
constexpr ParamInfo kAddToolTip[] = {
    {"setID", VarType::I4}, {"Index", VarType::I4}, {"Text", VarType::BStr}, {"Alignment", VarType::I4}};
// Declared otherwise, received as the control takes them.
constexpr ParamInfo kPrintDiagram[] = {{"bColor", VarType::I4, false, false, VarType::Bool}};
// BigPoints is declared as I4 but received as Bool, as its last field says; AlwaysBigPoints has no
// such field and is I4 on both sides.
constexpr ParamInfo kAddSet[] = {{"Caption", VarType::BStr},
                                 {"Color", VarType::OleColor, true},
                                 {"BigPoints", VarType::I4, true, false, VarType::Bool},
                                 {"AlwaysBigPoints", VarType::I4}};
constexpr ParamInfo kChangeSetColor[] = {{"setID", VarType::I4}, {"Color", VarType::OleColor}};
// Clients can look up member and parameter names at run time through IDispatch, so spellings such
// as Treshold belong to the interface and have to stay.
constexpr ParamInfo kAddTreshold[] = {{"Color", VarType::OleColor},
                                      {"Visible", VarType::I4},
                                      {"BigPoints", VarType::I4, false, false, VarType::Bool},
                                      {"Value", VarType::R8}};
constexpr ParamInfo kGetZooIndex[] = {
    {"setID", VarType::I4}, {"From", VarType::I4, true}, {"To", VarType::I4, true}};

// Late-bound clients call by id, so an id must never change or be used twice. The control's own
// ids fill 1 to 28 without gaps, though not in row order: 12 stands after 27. The negative ones
// are the standard ids OLE reserves for stock members such as Refresh, BackColor and Font. Font
// pairs Get with Set because it is an object reference; the other properties take plain values
// through Let.
constexpr platform::MemberInfo kMembers[] = {
    {8, "setValues", Method, None, kSetValues, VarType::Void},
    {9, "AddToolTip", Method, None, kAddToolTip, VarType::I4},
    {10, "RemoveToolTip", Method, None, kID, VarType::Void},
    {-550, "Refresh", Method, None, kNoParams, VarType::Void},
    {11, "rescanMinMax", Method, None, kNoParams, VarType::Void},
    {13, "removeSet", Method, None, kSetID, VarType::Void},
    {14, "ZoomHistorySnapshot", Method, None, kNoParams, VarType::Void},
    {15, "ZoomHistoryBack", Method, None, kNoParams, VarType::Void},
    {16, "ZoomIn", Method, None, kNoParams, VarType::Void},
    {17, "ZoomOut", Method, None, kNoParams, VarType::Void},
    {18, "ScrollLeft", Method, None, kNoParams, VarType::Void},
    {19, "ScrollRight", Method, None, kNoParams, VarType::Void},
    {20, "ScrollUp", Method, None, kNoParams, VarType::Void},
    {21, "ScrollDown", Method, None, kNoParams, VarType::Void},
    {22, "PrintDiagram", Method, None, kPrintDiagram, VarType::Void},
    {23, "addSet", Method, None, kAddSet, VarType::I4},
    {24, "ZoomHistoryClear", Method, None, kNoParams, VarType::Void},
    {25, "ChangeSetColor", Method, None, kChangeSetColor, VarType::Void},
    {26, "AddTreshold", Method, None, kAddTreshold, VarType::I4},
    {27, "ClipControl", Method, None, kNoParams, VarType::Bool},
    {12, "GetZooIndex", Method, None, kGetZooIndex, VarType::Void},
    {28, "AddSeparate", Method, None, kSetIndex, VarType::I4},
    {-501, "BackColor", Get, Let, kNoParams, VarType::OleColor},
    {-504, "BorderStyle", Get, Let, kNoParams, VarType::I2},
    {-512, "Font", Get, Set, kNoParams, VarType::Font},
    {-513, "ForeColor", Get, Let, kNoParams, VarType::OleColor},
    {1, "FastMode", Get, Let, kNoParams, VarType::Bool},
    {2, "ServeTips", Get, Let, kNoParams, VarType::Bool},
    {3, "ServeTipsDelay", Get, Let, kNoParams, VarType::I4},
    {4, "HRasterVisible", Get, Let, kNoParams, VarType::Bool},
    {5, "VRasterVisible", Get, Let, kNoParams, VarType::Bool},
    {6, "AutoUpdate", Get, Let, kNoParams, VarType::Bool},
    {7, "Printdate", Get, Let, kNoParams, VarType::BStr},
};

// In the standard ActiveX key events KeyCode and KeyAscii are passed by reference, so that a
// handler can change the key, while Shift is passed by value.
constexpr ParamInfo kKeyCode[] = {{"KeyCode", VarType::I2, true}, {"Shift", VarType::I2}};
constexpr ParamInfo kKeyAscii[] = {{"KeyAscii", VarType::I2, true}};
// The pixel position types tell a container that these numbers are coordinates, which a plain I4
// would not.
constexpr ParamInfo kMouse[] = {{"MouseX", VarType::XPosPixels}, {"MouseY", VarType::YPosPixels}};
constexpr ParamInfo kOverValue[] = {{"setID", VarType::I4},
                                    {"Index", VarType::I4},
                                    {"MouseX", VarType::XPosPixels},
                                    {"MouseY", VarType::YPosPixels}};

// The own events' ids are the reverse of the extended control's.
constexpr platform::EventInfo kEvents[] = {
    {0, 1, "MouseOverValue", kOverValue}, {1, 2, "MouseMoveEx", kMouse}, {2, 3, "MouseActivity", kNoParams},
    {3, -603, "KeyPress", kKeyAscii},     {4, -604, "KeyUp", kKeyCode},  {5, -602, "KeyDown", kKeyCode},
};

} // namespace

// A const at namespace scope is normally local to its source file; the extern declarations in the
// header give these two external linkage, so the include is needed. Their lengths come from the
// arrays, so a new row needs no count to be updated.
const std::span<const platform::MemberInfo> ClassicMembers = kMembers;
const std::span<const platform::EventInfo> ClassicEvents = kEvents;

} // namespace graph
