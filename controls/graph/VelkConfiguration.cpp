/*
 * Holds the fixed description of this control library: its type library entries, the classes to
 * register, the version texts and the toolbox data. ThisConfiguration gathers them into one
 * object, from which the registration entry points take the library and its classes. The members
 * and events come from the shared extended definitions, while the names and identifiers are set
 * here. A library can link just one definition of this function, so the choice of source file
 * selects the control.
 */
#include "ExtendedTypeLib.h"
#include "GraphConfiguration.h"

// "VELK VizirOz": the configuration of the extended control without the prefix.
namespace graph {
namespace {

using platform::TypeFlag;
using platform::TypeKind;

constexpr std::string_view kUserTypeName = "VELKVizirOz Control";
constexpr std::string_view kDispatchIds[] = {"{04E9C131-C34B-494C-BB27-D3FCE49AA2FD}"};
constexpr std::string_view kEventIds[] = {"{759C081B-FC81-4B5F-B469-4E156CFBAE3C}"};
// Used by both the type library entry and the class registration, which must name the same class.
constexpr std::string_view kClassId = "{FCBDE246-E779-4F4A-9122-F70B2E07C137}";

// The two interface names and their ids appear again in ThisConfiguration's control and have to
// agree with it.
constexpr platform::TypeEntry kTypeEntries[] = {
    {"_DVELKVizirOz", TypeKind::DispInterface, kDispatchIds[0], 0, 0, TypeFlag::Hidden,
     "Dispatch-Schnittstelle für VELKVizirOz Control"},
    {"_DVELKVizirOzEvents", TypeKind::DispInterface, kEventIds[0], 0, 0, 0,
     "Ereignisschnittstelle für VELKVizirOz Control"},
    {"VELKVizirOz", TypeKind::CoClass, kClassId, 0, 0, TypeFlag::Creatable | TypeFlag::Control,
     "VELKVizirOz Control"},
};

// Only the control itself carries a status and a toolbox bitmap; the property page and the
// automation class have 0 for both.
constexpr platform::ClassRegistration kClasses[] = {
    {kUserTypeName, "VELKVIZIROZ.VELKVizirOzCtrl.1", kClassId, ControlMiscStatus, ToolboxBitmap},
    {kUserTypeName, PropPageProgId, PropPageClassId, 0, 0, platform::ClassKind::PropertyPage},
    {ValuesListProgId, ValuesListProgId, ValuesListClassId, 0, 0, platform::ClassKind::Automation},
};

} // namespace

const Configuration& ThisConfiguration() {
    // Both objects are built at the first call and live until the program ends, so callers may
    // keep the returned reference. control comes first because configuration is initialised from
    // it.
    static const platform::ControlTypeInfo control{"_DVELKVizirOz",       ExtendedMembers, kDispatchIds,
                                                   "_DVELKVizirOzEvents", ExtendedEvents,  kEventIds};
    static const Configuration configuration{{"VELKVIZIROZLib", "{B5313191-D005-4A52-9F65-2A1D0D26FB4E}", 1,
                                              0, 1033, "VELKVizirOz ActiveX-Steuerelement-Modul"},
                                             kTypeEntries,
                                             control,
                                             kClasses,
                                             {},
                                             {{1, 0, 0, 0},
                                              {1, 0, 0, 0},
                                              "VELK VizirOz ActiveX-Steuerelement-Modul",
                                              "VELK VizirOz ActiveX Control Module",
                                              "VELK VizirOz",
                                              "VELKVizirOz.ocx",
                                              true},
                                             ExtendedToolbox};
    return configuration;
}

} // namespace graph
