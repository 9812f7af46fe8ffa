#pragma once

#include <cstddef>
#include <string_view>

// Where the samples of a logger's memory image end: at the first occurrence of
// the end marker, both of its characters, or its first character alone where
// that character can never be a sample byte. The read-out's dump check, the
// converters and the simulator all find the end this way, so they agree on it.
namespace EndOfData {

enum class MarkerTest { FirstCharacter, WholeMarker };

// The one-byte temperatures in half degrees (type 1.5, and 4.0 to 4.2 when
// bit 0 of the image's flag byte is clear) use the marker code as the border
// between warm and cold bytes, so no sample takes it: their first character
// ends the data. Every other form can hold any byte value as data and ends
// only at the whole marker.
MarkerTest MarkerTestOf(float TypeCode, std::string_view Image);

// The characters of EndMarker that the test looks for.
std::string_view MarkerOf(MarkerTest Test, std::string_view EndMarker);

// Offset of the first occurrence of Marker in Samples, at any offset (not
// only at sample borders); npos when there is none or Marker is empty.
std::size_t FindMarker(std::string_view Samples, std::string_view Marker);

} // namespace EndOfData
