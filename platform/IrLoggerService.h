#pragma once

#include <cstdint>
#include <string_view>

// What the loggers announce on the infrared medium: the IAS class name of their
// service and the LSAP selector its IAS entry holds. The values belong to this
// system (the loggers' firmware would fix them); the IrDA libraries and the
// logger simulator share them from here.
namespace platform {

constexpr std::string_view kLoggerIasClassName = "MorvaleLogger:IrService"; // 23 characters
constexpr std::string_view kIasLsapSelAttribute = "IrDA:IrLMP:LsapSel";
constexpr int32_t kLoggerLsapSelector = 0x0D;

static_assert(kLoggerIasClassName.size() == 23);

} // namespace platform
