#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The entry of every fuzz target: libFuzzer calls it with each input, the
// replay driver with each file of the seed corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A fresh logger table and quiet message boxes: the targets look for crashes
// and sanitizer reports, not for texts.
void ResetState();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
