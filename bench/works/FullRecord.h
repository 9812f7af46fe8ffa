#pragma once

#include <cstdint>

// A fresh global state holding one record of a version 4.1 logger read from a
// file: samples temperatures, one a minute from 15 Mar 2024 10:30. Returns its index.
int16_t AddFullRecord(int32_t samples);
