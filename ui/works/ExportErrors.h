#pragma once

#include "core/ErrorBox.h"

#include <QString>

#include <cstdint>

// The run-time errors the export raises itself where a file operation fails,
// numbered as the original's runtime numbered them; the export's trap shows them.
namespace ExportError {

constexpr int32_t FileNotFound = 53;
constexpr int32_t PermissionDenied = 70;
constexpr int32_t PathFileAccess = 75;
constexpr int32_t PathNotFound = 76;

[[noreturn]] inline void Raise(int32_t number, const QString& description) {
    throw RuntimeError(number, description.toLocal8Bit().constData());
}

} // namespace ExportError
