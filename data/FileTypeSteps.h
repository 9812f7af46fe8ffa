#pragma once

#include "data/FileSettings.h"
#include "data/clsConv.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What opening a measurement or raw data file does per logger type: the
// record's display fields, the channel rule, the settings parser and the
// converter.
namespace FileTypeSteps {

// How the channel set follows from the channel-off flags (bit 2: first channel
// off, bit 4: second channel off).
enum class ChannelRule {
    Fixed,
    OnChannels,  // both on 3, only the first 1, only the second 2, none 0
    OffChannels, // both on 3, first off 2, second off 1, both off 1
};

// How the record's end marker follows from the header's two bytes.
enum class MarkerRule { FromHeader, FirstRepeated16 };

using Converter = bool (*)(clsConv& conv, int16_t index, const std::string& image, bool fromMvl);

struct Steps {
    float Code;
    int32_t DataStart;
    const char* NumberFormat;
    int32_t UnitId; // German string id, 0 for none
    int32_t Decimals;
    int32_t ChannelSet;
    ChannelRule Channels;
    size_t MvlHeader;     // header characters of a raw data file; 0: the type has no raw form
    bool CalibrationPair; // the record starts with two zero calibration values
    MarkerRule Marker;
    FileSettings::Parser Parser; // of a measurement file; none for some types
    Converter Convert;
};

// The steps of a supported type; nothing for others.
const Steps* StepsOf(float code);

int32_t ChannelSetOf(const Steps& steps, uint8_t flags);

// The record's end marker from the header's two bytes.
std::string EndMarkerOf(const Steps& steps, const std::string& headerMarker);

} // namespace FileTypeSteps
