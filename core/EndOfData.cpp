/*
 * Chooses how the end of a logger's samples is recognised and searches for it. The calls build on
 * each other: MarkerTestOf picks the test, MarkerOf cuts the marker to fit it, and FindMarker
 * looks for the result.
 */
#include "EndOfData.h"

#include "LoggerTypes.h"

#include <cstdint>

namespace EndOfData {

namespace {

constexpr std::size_t kFlagByte = 13;
constexpr uint8_t kTwoByteSamples = 0x01;

bool HalfDegreeBytes(float code, std::string_view image) {
    using namespace LoggerType;
    if (code == V15)
        return true;
    if (code != V40 && code != V41 && code != V42)
        return false;
    // The size check guards the read; an image too short to hold the flag byte gets the whole
    // marker test.
    return image.size() > kFlagByte && (static_cast<uint8_t>(image[kFlagByte]) & kTwoByteSamples) == 0;
}

} // namespace

MarkerTest MarkerTestOf(float TypeCode, std::string_view Image) {
    return HalfDegreeBytes(TypeCode, Image) ? MarkerTest::FirstCharacter : MarkerTest::WholeMarker;
}

std::string_view MarkerOf(MarkerTest Test, std::string_view EndMarker) {
    return Test == MarkerTest::FirstCharacter ? EndMarker.substr(0, 1) : EndMarker;
}

std::size_t FindMarker(std::string_view Samples, std::string_view Marker) {
    // Searching for an empty marker would match at offset 0 and make all samples vanish.
    return Marker.empty() ? std::string_view::npos : Samples.find(Marker);
}

} // namespace EndOfData
