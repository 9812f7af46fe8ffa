#pragma once

#include "LibraryResources.h"

#include "platform/widgets/ControlServer.h"

#include <span>
#include <string_view>

// What one deliverable built from the graph engine is: its type library, the
// control's dispatch and event interfaces with their identifiers, and the
// classes it registers (the control first). Every library defines its own.
namespace graph {

// How the deliverable's drawing differs: the printed page in the control's
// BackColor or white, and the rounding of the printer font's base and the label-step counts.
struct EngineOptions {
    bool pageInBackColor = false;
    double (*roundWhole)(double) = nullptr; // none: halves away from zero
};

struct Configuration {
    platform::TypeLibraryInfo library;
    std::span<const platform::TypeEntry> typeEntries;
    const platform::ControlTypeInfo& control;
    std::span<const platform::ClassRegistration> classes;
    EngineOptions options;
    VersionBlock version;
    const ToolboxPicture& toolbox; // resource 1, which the registration names
};

const Configuration& ThisConfiguration();
// The classes with their factories, in the order of the registrations.
std::span<const platform::ServedClass> ServedClasses();

} // namespace graph
