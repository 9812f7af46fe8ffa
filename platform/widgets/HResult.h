#pragma once

#include <cstdint>

// The result codes that cross the control libraries' boundary, as COM defines them.
namespace platform {

using HResult = int32_t;

constexpr HResult S_Ok = 0;
constexpr HResult S_False = 1;
constexpr HResult E_NotImpl = static_cast<HResult>(0x80004001);
constexpr HResult E_NoInterface = static_cast<HResult>(0x80004002);
constexpr HResult E_Pointer = static_cast<HResult>(0x80004003);
constexpr HResult E_Fail = static_cast<HResult>(0x80004005);
constexpr HResult Disp_E_MemberNotFound = static_cast<HResult>(0x80020003);
constexpr HResult Disp_E_TypeMismatch = static_cast<HResult>(0x80020005);
constexpr HResult Disp_E_Exception = static_cast<HResult>(0x80020009);
constexpr HResult Disp_E_BadParamCount = static_cast<HResult>(0x8002000E);
constexpr HResult Class_E_ClassNotAvailable = static_cast<HResult>(0x80040111);
constexpr HResult Regdb_E_ClassNotReg = static_cast<HResult>(0x80040154);
constexpr HResult OleObj_E_InvalidVerb = static_cast<HResult>(0x80040181);
// The connection and self-registration ranges share their first code.
constexpr HResult Connect_E_NoConnection = static_cast<HResult>(0x80040200);
constexpr HResult SelfReg_E_TypeLib = static_cast<HResult>(0x80040200);
constexpr HResult SelfReg_E_Class = static_cast<HResult>(0x80040201);

} // namespace platform
