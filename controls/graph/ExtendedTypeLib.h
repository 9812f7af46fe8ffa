#pragma once

#include "platform/widgets/TypeLibrary.h"

#include <span>
#include <string_view>

// The members and events of the extended control's interfaces, alike in both
// of its configurations, and the classes that both configurations share.
namespace graph {

extern const std::span<const platform::MemberInfo> ExtendedMembers;
extern const std::span<const platform::EventInfo> ExtendedEvents;

// The values list: an automation class whose dispatch interface has no members.
extern const platform::ControlTypeInfo ValuesListType;
inline constexpr std::string_view ValuesListClassId = "{F829BF3C-3B3A-49C3-A599-B5E8622AA423}";
inline constexpr std::string_view ValuesListProgId = "LoggerValuesList";

inline constexpr std::string_view PropPageClassId = "{C6570843-CEB6-4435-A28C-6C635AEC1F6C}";
inline constexpr std::string_view PropPageProgId = "VELKVIZIROZ.VELKVizirOzPropPage.1";

// Activate when visible, set client site first, inside-out, cannot link inside, recompose on resize.
inline constexpr uint32_t ControlMiscStatus = 0x20191;
inline constexpr int ToolboxBitmap = 1;

} // namespace graph
