#pragma once

#include <string_view>

// The libraries' only trace: short texts on standard error, each on its own
// line, written only while MORVALE_IRDA_DEBUG is set to something other than 0.
namespace irda {

// Reads the switch; called on the caller's thread when a call begins.
void RefreshDebugSwitch();
void DebugText(std::string_view Text);

} // namespace irda
