#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace kertix {

constexpr uint32_t kSystemColor = 0x80000000;
constexpr uint32_t kAppWorkspace = kSystemColor + 0xC;
constexpr uint32_t kButtonFace = kSystemColor + 0xF;

// An OLE colour as painted: 0x00BBGGRR, or 0x80000000 + n for system colour n,
// taken from the palette only here, so a colour that was set reads back as set.
QColor ResolveOleColor(uint32_t color, const QPalette& palette);

} // namespace kertix
