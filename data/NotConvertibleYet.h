#pragma once

#include <QString>

#include <cstdint>

// The refusal of data whose logger type is supported but has no converter
// yet; it goes away once every type has its converter.
constexpr int32_t NotConvertibleYetId = 9101;

// "The data of this logger type cannot be converted yet." with the type code.
QString NotConvertibleYetText(float typeCode);
