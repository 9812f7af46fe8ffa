/*
 * Supplies the constant tables that describe a single control to the platform layer: type library,
 * class registration, version data and toolbox. ThisConfiguration bundles them with the member and
 * event tables from ClassicTypeLib, and ServedClasses pairs the registered class with the factory
 * for CVELKGraphCtrl. Both build their static data on the first call and hand out the same objects
 * afterwards.
 */
#include "CVELKGraphCtrl.h"
#include "ClassicTypeLib.h"
#include "GraphConfiguration.h"
#include "RoundDecimals.h"

#include <array>

// "VELK Graph": the classic control, its library's only class.
namespace graph {
namespace {

using platform::TypeFlag;
using platform::TypeKind;

// COM clients find the interfaces and the class by these ids, so changing one cuts off programs
// already built against the control.
constexpr std::string_view kDispatchIds[] = {"{75790412-C90B-11D3-9730-00A024295E23}"};
constexpr std::string_view kEventIds[] = {"{75790413-C90B-11D3-9730-00A024295E23}"};
constexpr std::string_view kClassId = "{75790414-C90B-11D3-9730-00A024295E23}";

constexpr platform::TypeEntry kTypeEntries[] = {
    {"_DVELKGraph", TypeKind::DispInterface, kDispatchIds[0], 0, 0, TypeFlag::Hidden,
     "Dispatch-Schnittstelle für VELKGraph Control"},
    {"_DVELKGraphEvents", TypeKind::DispInterface, kEventIds[0], 0, 0, 0,
     "Ereignisschnittstelle für VELKGraph Control"},
    {"VELKGraph", TypeKind::CoClass, kClassId, 0, 0, TypeFlag::Creatable | TypeFlag::Control,
     "VELKGraph Control"},
};

// Activate when visible, set client site first, inside-out, cannot link inside, recompose on resize.
constexpr platform::ClassRegistration kClasses[] = {
    {"VELKGraph Control", "VELKGRAPH.VELKGraphCtrl.1", kClassId, 0x20191, 1}};

const platform::WidgetFactory<CVELKGraphCtrl> kFactory;

} // namespace

const Configuration& ThisConfiguration() {
    // Has to be declared before configuration, which is built from it. As a local static it reads
    // the member and event tables at the first call.
    static const platform::ControlTypeInfo control{"_DVELKGraph",       ClassicMembers, kDispatchIds,
                                                   "_DVELKGraphEvents", ClassicEvents,  kEventIds};
    // Filled by position, so the entries must follow the member order of Configuration.
    static const Configuration configuration{{"VELKGRAPHLib", "{75790411-C90B-11D3-9730-00A024295E23}", 1, 0,
                                              1033, "VELK Graph ActiveX-Steuerelement-Modul"},
                                             kTypeEntries,
                                             control,
                                             kClasses,
                                             {true, RoundWholeByFirstDecimal},
                                             {{2, 3, 10, 0},
                                              {2, 3, 10, 0},
                                              "VELK Graph ActiveX-Steuerelement-Modul",
                                              "VELK Graph ActiveX Control Module",
                                              "VELK Graph",
                                              "VELK Graph.ocx",
                                              true},
                                             ClassicToolbox};
    return configuration;
}

std::span<const platform::ServedClass> ServedClasses() {
    // Static because the returned span only points at the array and would dangle if it were a
    // plain local.
    static const std::array served{platform::ServedClass{kClasses[0], kFactory}};
    return served;
}

} // namespace graph
