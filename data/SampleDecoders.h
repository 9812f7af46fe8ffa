#pragma once

#include "data/MvlSample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The sample encodings that several types share. A coded form gives the code
// of sample k of its sample area (below Codes) and the value of a code; a text
// form gives the value of sample k.

// One byte in half degrees; bytes from the end-marker code up lie below zero
// (the marker itself never reaches here: the data end before it).
struct HalfDegreeSample {
    static constexpr size_t Codes = 256;
    std::string_view area;
    int negativeFrom;

    uint32_t Code(size_t k) const { return static_cast<uint8_t>(area[k]); }
    double ValueOf(uint32_t code) const {
        const auto b = static_cast<int>(code);
        return (b < negativeFrom ? b : b - 256) / 2.0;
    }
};

// One byte holding a count one higher than its value, never below 0.
struct CountSample {
    static constexpr size_t Codes = 256;
    std::string_view area;

    uint32_t Code(size_t k) const { return static_cast<uint8_t>(area[k]); }
    double ValueOf(uint32_t code) const { return std::max(static_cast<int>(code) - 1, 0); }
};

// A decimal text group of an older raw data file.
struct MvlTextSample {
    std::string_view area;
    char separator;

    double operator()(size_t k) const {
        return MvlSample::Value(area.substr(k * MvlSample::Width, MvlSample::Width), separator);
    }
};

// The code of the end marker's first character, where the one-byte temperatures
// turn negative (0 for an empty marker, which leaves no data anyway).
inline int MarkerCode(const std::string& endMarker) {
    return endMarker.empty() ? 0 : static_cast<uint8_t>(endMarker[0]);
}
