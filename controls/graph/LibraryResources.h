#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What a graph library carries beside its code, as data: the version block
// that describes the file, and the picture a form designer shows for its
// control in the toolbox.
namespace graph {

struct VersionBlock {
    std::array<uint16_t, 4> fileVersion;
    std::array<uint16_t, 4> productVersion;
    std::string_view fileDescription;
    std::string_view productName;
    std::string_view internalName;
    std::string_view originalFilename;
    bool selfRegistering; // the entry "OLESelfRegister"
};

// 16 x 15 pixels in the 16 standard colours: one hexadecimal digit per pixel
// (0 black, 1 maroon, 2 green, 3 olive, 4 navy, 5 purple, 6 teal, 7 silver,
// 8 grey, 9 red, A lime, B yellow, C blue, D fuchsia, E aqua, F white).
inline constexpr int ToolboxWidth = 16;
inline constexpr int ToolboxHeight = 15;
using ToolboxPicture = std::array<std::string_view, ToolboxHeight>;

// Our own artwork: curves over a time axis, two of them for the extended
// control, one on a raster for the classic one.
extern const ToolboxPicture ExtendedToolbox;
extern const ToolboxPicture ClassicToolbox;

} // namespace graph
