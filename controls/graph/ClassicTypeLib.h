#pragma once

#include "platform/widgets/TypeLibrary.h"

#include <span>

// The classic control's interfaces: its members in the type library's order
// (methods, then properties) with their declared types, and its events.
namespace graph {

extern const std::span<const platform::MemberInfo> ClassicMembers;
extern const std::span<const platform::EventInfo> ClassicEvents;

} // namespace graph
