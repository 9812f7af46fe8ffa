#pragma once

#include "data/MvlSample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The sample encodings that several types share. Each gives the value of
// sample k of its sample area.

// One byte in half degrees; bytes from the end-marker code up lie below zero
// (the marker itself never reaches here: the data end before it).
struct HalfDegreeSample {
    std::string_view area;
    int negativeFrom;

    double operator()(size_t k) const {
        const int b = static_cast<uint8_t>(area[k]);
        return (b < negativeFrom ? b : b - 256) / 2.0;
    }
};

// One byte holding a count one higher than its value, never below 0.
struct CountSample {
    std::string_view area;

    double operator()(size_t k) const { return std::max(static_cast<uint8_t>(area[k]) - 1, 0); }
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
