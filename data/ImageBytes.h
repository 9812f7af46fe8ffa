#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Checked access to a memory image: a position past its end is a run-time
// error, so a short image fails its conversion instead of being read beyond
// its end.
uint8_t ImageByte(std::string_view image, size_t position);
std::string_view ImageBytes(std::string_view image, size_t first, size_t count);
