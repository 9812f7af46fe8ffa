#include "OleColor.h"

namespace kertix {
namespace {

QPalette::ColorRole SystemColorRole(uint32_t index) {
    switch (index) {
    case 0x5: // window
        return QPalette::Base;
    case 0xC: // application workspace
        return QPalette::Dark;
    case 0xD: // highlight
        return QPalette::Highlight;
    case 0xE: // highlighted text
        return QPalette::HighlightedText;
    case 0x12: // button text
        return QPalette::ButtonText;
    case 0x8: // window text
        return QPalette::WindowText;
    default: // 0xF button face, and every other one
        return QPalette::Button;
    }
}

} // namespace

QColor ResolveOleColor(uint32_t color, const QPalette& palette) {
    if (color & kSystemColor)
        return palette.color(SystemColorRole(color & 0xFF));
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace kertix
