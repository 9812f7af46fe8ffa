/*
 * Describes RecordingGraph to the dispatch layer: tables of parameters, members and events, joined
 * in one type description that every instance hands to its dispatch object. A call that arrives by
 * member id is matched to a name here, and that name is also a property or an invokable method of
 * the class. A member added to one side therefore needs its counterpart on the other, with the
 * parameters in the same order.
 */
#include "RecordingGraph.h"

#include "ui/main/GraphMembers.h"

namespace main_tests {
namespace {

using platform::ParamInfo;
using platform::VarType;
using namespace platform::typelib;
namespace m = ui::GraphMember;

// Shared by removeSet and RemoveLoggerFromTable, which both take nothing but the set's id.
constexpr ParamInfo kSetID[] = {{"setID", VarType::I4}};
constexpr ParamInfo kSetIndex[] = {{"setID", VarType::I4}, {"Index", VarType::I4}};
// The logger's id comes before the set's id. Both are I4, so the types would not reveal a swap.
constexpr ParamInfo kLoggerToTable[] = {{"lglID", VarType::I4}, {"setID", VarType::I4}};
// The order follows the parameters of RecordingGraph::addSet: caption, colour, then the two
// settings for big points. The last one is an integer and not a Bool.
constexpr ParamInfo kAddSet[] = {{"Caption", VarType::BStr},
                                 {"Color", VarType::OleColor},
                                 {"BigPoints", VarType::Bool},
                                 {"AlwaysBigPoints", VarType::I4}};
// Four parameters as in RecordingGraph::AddTreshold, which leaves the second, Visible, unnamed and
// does not keep it.
constexpr ParamInfo kAddTreshold[] = {{"Color", VarType::OleColor},
                                      {"Visible", VarType::I4},
                                      {"BigPoints", VarType::Bool},
                                      {"Value", VarType::R8}};
constexpr ParamInfo kChangeSetColor[] = {{"setID", VarType::I4}, {"Color", VarType::OleColor}};
// The parameter is listed as Bool with I2 beside it, and the method that receives it takes a
// short.
constexpr ParamInfo kPrintDiagram[] = {{"bColor", VarType::Bool, false, false, VarType::I2}};
// The two arrays travel with a separate Count, and setValues keeps no more than that many entries
// of each.
constexpr ParamInfo kSetValues[] = {
    {"setID", VarType::I4}, {"Dates", VarType::DateArray, true}, {"Values", VarType::R8Array, true},
    {"Count", VarType::I4}, {"setScaleValue", VarType::I4},      {"setRound", VarType::I4}};

// The graph's members that the window uses, under the graph's own ids.
constexpr platform::MemberInfo kMembers[] = {
    {m::autoUpdate, "autoUpdate", Get, Let, kNoParams, VarType::Bool},
    {m::fastMode, "fastMode", Get, Let, kNoParams, VarType::Bool},
    {m::hasLoggerValuesTable, "hasLoggerValuesTable", Get, Let, kNoParams, VarType::Bool},
    {m::printDate, "printDate", Get, Let, kNoParams, VarType::BStr},
    {m::serveTips, "serveTips", Get, Let, kNoParams, VarType::Bool},
    {m::serveTipsDelay, "serveTipsDelay", Get, Let, kNoParams, VarType::I4},
    {m::AddLoggerToTable, "AddLoggerToTable", Method, None, kLoggerToTable, VarType::Void},
    {m::AddSeparate, "AddSeparate", Method, None, kSetIndex, VarType::I4},
    {m::addSet, "addSet", Method, None, kAddSet, VarType::I4},
    {m::AddTreshold, "AddTreshold", Method, None, kAddTreshold, VarType::I4},
    {m::ChangeSetColor, "ChangeSetColor", Method, None, kChangeSetColor, VarType::Void},
    {m::ClipControl, "ClipControl", Method, None, kNoParams, VarType::Bool},
    {m::PrintDiagram, "PrintDiagram", Method, None, kPrintDiagram, VarType::Void},
    {m::RemoveLoggerFromTable, "RemoveLoggerFromTable", Method, None, kSetID, VarType::Void},
    {m::removeSet, "removeSet", Method, None, kSetID, VarType::Void},
    {m::rescanMinMax, "rescanMinMax", Method, None, kNoParams, VarType::Void},
    {m::ScrollDown, "ScrollDown", Method, None, kNoParams, VarType::Void},
    {m::ScrollLeft, "ScrollLeft", Method, None, kNoParams, VarType::Void},
    {m::ScrollRight, "ScrollRight", Method, None, kNoParams, VarType::Void},
    {m::ScrollUp, "ScrollUp", Method, None, kNoParams, VarType::Void},
    {m::setValues, "setValues", Method, None, kSetValues, VarType::Void},
    {m::ZoomHistoryBack, "ZoomHistoryBack", Method, None, kNoParams, VarType::Void},
    {m::ZoomHistoryClear, "ZoomHistoryClear", Method, None, kNoParams, VarType::Void},
    {m::ZoomIn, "ZoomIn", Method, None, kNoParams, VarType::Void},
    {m::ZoomOut, "ZoomOut", Method, None, kNoParams, VarType::Void},
    {m::Refresh, "Refresh", Method, None, kNoParams, VarType::Void},
};

constexpr ParamInfo kKeyAscii[] = {{"KeyAscii", VarType::I2}};
// Same order and number as the arguments of the MouseOverValue signal: set, index, then the mouse
// position, whose two parts have pixel position types of their own instead of I4.
constexpr ParamInfo kOverValue[] = {{"setID", VarType::I4},
                                    {"Index", VarType::I4},
                                    {"MouseX", VarType::XPosPixels},
                                    {"MouseY", VarType::YPosPixels}};
// Each event here has a signal of the same name in RecordingGraph, and the parameter tables repeat
// the signals' arguments.
constexpr platform::EventInfo kEvents[] = {
    {ui::GraphEvent::KeyPress, -603, "KeyPress", kKeyAscii},
    {ui::GraphEvent::MouseActivity, 1, "MouseActivity", kNoParams},
    {ui::GraphEvent::MouseOverValue, 3, "MouseOverValue", kOverValue},
};

constexpr std::string_view kDispatchIds[] = {"{00000000-0000-0000-0000-0000000000D1}"};
constexpr std::string_view kEventIds[] = {"{00000000-0000-0000-0000-0000000000E1}"};
// Lives as long as the process, so the dispatch object of any RecordingGraph can be built from it
// at any time after start-up.
const platform::ControlTypeInfo kType{"RecordingGraph",       kMembers, kDispatchIds,
                                      "RecordingGraphEvents", kEvents,  kEventIds};

} // namespace

// The initialisers follow the order in which the fields are declared, dispatch_ before log_ and
// onWrite_. The log stays the caller's and is only referred to, while the callback is moved in.
RecordingGraph::RecordingGraph(std::vector<Write>& log, std::function<void(const QString&)> onWrite,
                               QWidget* parent)
    : QWidget(parent), dispatch_(*this, kType), log_(log), onWrite_(std::move(onWrite)) {}

} // namespace main_tests
