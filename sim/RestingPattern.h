#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A type 6.1 logger lying still: the raw counts of its two axes and of the
// period around a position that a test chooses, with a count or two of noise.
namespace sim {

// A pulse width of half the period reads 0 g.
struct RestCounts {
    int X = 2000;
    int Y = 2000;
    int Period = 4000;
};

// The bytes of a sample under the channel-off bits of the flag byte: 6 with
// both axes on, else 4.
std::size_t RestingSampleWidth(uint8_t Flags);
// Sample K in the layout of the flag byte (X, period, Y; X, period; or
// period, Y), 16-bit counts high byte first, none of its bytes the marker.
std::string RestingSample(const RestCounts& Rest, std::size_t K, uint8_t Flags, uint8_t Marker);

} // namespace sim
