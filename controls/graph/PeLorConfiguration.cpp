/*
 * Describes one control module as constant tables and hands them out as a single Configuration.
 * The type entries, the class registrations and the control's type information draw on the same id
 * constants, so an interface or class has one id throughout. ThisConfiguration joins these tables
 * with the library's and the module's descriptive texts.
 */
#include "ExtendedTypeLib.h"
#include "GraphConfiguration.h"

// "peLOR VELK VizirOz": the configuration that the main window hosts.
namespace graph {
namespace {

using platform::TypeFlag;
using platform::TypeKind;

constexpr std::string_view kUserTypeName = "peLOR VELKVizirOz Control";
// The type entry takes element 0 and the control's type information takes the whole array, so a
// change here reaches both.
constexpr std::string_view kDispatchIds[] = {"{7014E1D2-DB43-490D-AC97-407308419B0A}"};
constexpr std::string_view kEventIds[] = {"{DB0AC0E2-EB70-415A-B15A-695959D8B704}"};
constexpr std::string_view kClassId = "{2CE0E5CE-5A19-471C-AE71-B78F279F1988}";

// The two interface names are written out again in ThisConfiguration, so a rename has to be made
// in both places.
constexpr platform::TypeEntry kTypeEntries[] = {
    {"_peLOR_DVELKVizirOz", TypeKind::DispInterface, kDispatchIds[0], 0, 0, TypeFlag::Hidden,
     "Dispatch-Schnittstelle für peLOR_VELKVizirOz Control"},
    {"_peLOR_DVELKVizirOzEvents", TypeKind::DispInterface, kEventIds[0], 0, 0, 0,
     "Ereignisschnittstelle für peLOR_VELKVizirOz Control"},
    {"peLOR_VELKVizirOz", TypeKind::CoClass, kClassId, 0, 0, TypeFlag::Creatable | TypeFlag::Control,
     "peLOR_VELKVizirOz Control"},
};

// Just the control itself carries a status and a toolbox bitmap; the property page and the values
// list pass 0 for both.
constexpr platform::ClassRegistration kClasses[] = {
    {kUserTypeName, "peLOR_VELKVIZIROZ.VELKVizirOzCtrl.1", kClassId, ControlMiscStatus, ToolboxBitmap},
    {kUserTypeName, PropPageProgId, PropPageClassId, 0, 0, platform::ClassKind::PropertyPage},
    {ValuesListProgId, ValuesListProgId, ValuesListClassId, 0, 0, platform::ClassKind::Automation},
};

} // namespace

// Both objects are function statics, built once on the first call, so callers share one instance.
// The type information comes first because the configuration is built from it.
const Configuration& ThisConfiguration() {
    static const platform::ControlTypeInfo control{"_peLOR_DVELKVizirOz",       ExtendedMembers, kDispatchIds,
                                                   "_peLOR_DVELKVizirOzEvents", ExtendedEvents,  kEventIds};
    static const Configuration configuration{{"peLOR_VELKVIZIROZLib",
                                              "{7499EBAF-B678-4AFE-9DA9-DE465E3072BC}", 1, 0, 1033,
                                              "peLOR VELKVizirOz ActiveX-Steuerelement-Modul"},
                                             kTypeEntries,
                                             control,
                                             kClasses,
                                             {},
                                             {{1, 0, 0, 0},
                                              {1, 0, 0, 0},
                                              "peLOR VELK VizirOz ActiveX-Steuerelement-Modul",
                                              "peLOR VELK VizirOz ActiveX Control Module",
                                              "peLOR VELK VizirOz",
                                              "peLOR_VELKVizirOz.ocx",
                                              true},
                                             ExtendedToolbox};
    return configuration;
}

} // namespace graph
