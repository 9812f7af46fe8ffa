#pragma once

#include "platform/widgets/TypeLibrary.h"

#include <span>

// The type library of Kertix as constant data: what a host sees of the three
// controls, with the member ids and event positions that it binds to.
namespace kertix {

extern const platform::TypeLibraryInfo Library;
extern const std::span<const platform::TypeEntry> TypeEntries;
extern const std::span<const platform::EnumValue> BorderStyleValues;

extern const platform::ControlTypeInfo LoggerListType;
extern const platform::ControlTypeInfo LoggerWorksType;
extern const platform::ControlTypeInfo KeyButtonType;

extern const platform::ClassRegistration LoggerListClass;
extern const platform::ClassRegistration LoggerWorksClass;
extern const platform::ClassRegistration KeyButtonClass;

} // namespace kertix
