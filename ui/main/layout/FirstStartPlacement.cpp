#include "FirstStartPlacement.h"

#include <algorithm>

namespace ui {
namespace {

constexpr QSize kComfortableSize(1024, 700);

} // namespace

QRect FirstStartPlacement(const QRect& freeArea, const QSize& minimum) {
    QRect placed(QPoint(), kComfortableSize.boundedTo(freeArea.size()).expandedTo(minimum));
    placed.moveCenter(freeArea.center());
    // A window larger than the free area keeps its title bar on the screen.
    placed.moveTo(std::max(placed.left(), freeArea.left()), std::max(placed.top(), freeArea.top()));
    return placed;
}

} // namespace ui
