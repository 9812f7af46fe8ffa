#pragma once

#include <QString>

#include <string_view>

// Text that loggers and the program's files keep as Windows-1252 bytes.
QString FromWindows1252(std::string_view bytes);
