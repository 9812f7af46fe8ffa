/*
 * Derives one whole scale number from the page's shorter side and takes both the height and the
 * weight of the text font from it.
 */
#include "PageFont.h"

#include <algorithm>
#include <cmath>

namespace graph {
namespace {

const char* const kPageFace = "Liberation Sans";
constexpr double kPixelsPerScale = 0.11764705882352941 * 0.01; // 1 / 850
constexpr double kHeightPerScale = 1.2 * 10;
constexpr double kWeightPerScale = 1.2 * 35;
constexpr int kLightestWeight = 1;
constexpr int kHeaviestWeight = 1000;

} // namespace

int32_t PageScale(const QSize& physical, WholeRounding roundWhole) {
    const int32_t m = std::min(physical.width(), physical.height());
    return static_cast<int32_t>(roundWhole(m * kPixelsPerScale));
}

QFont PageFont(const QSize& physical, WholeRounding roundWhole) {
    const int32_t R = PageScale(physical, roundWhole);
    QFont font(QString::fromLatin1(kPageFace));
    font.setStyleHint(QFont::SansSerif);
    // A shorter side of 4960 pixels gives 5.84, so R = 6 and the height is 72 pixels; a page that
    // rounds to R = 0 still gets 1.
    font.setPixelSize(std::max(static_cast<int>(std::trunc(R * kHeightPerScale)), 1));
    // Font weights run from 1 to 1000 on both sides.
    const int weight = static_cast<int>(std::trunc(R * kWeightPerScale));
    // R = 24 gives 1008, which is held at 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, kLightestWeight, kHeaviestWeight)));
    return font;
}

} // namespace graph
