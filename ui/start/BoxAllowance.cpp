/*
 * Measures, in twips, what the running platform style adds around a widget's text, so that layouts
 * can size text boxes and check boxes from their text widths.
 */
#include "BoxAllowance.h"

#include "StartLayouts.h"

#include "platform/Twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace ui {
namespace {

constexpr int kLineEditMargin = 2; // pixels between a box's frame and its text
constexpr int kCaretWidth = 1;

} // namespace

float BoxAllowance(const QLineEdit& box, int clearPixels) {
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    // A frame of 1 with no clear pixels gives 2 * (1 + 2) + 1 = 7 pixels.
    const int around = 2 * (frame + kLineEditMargin) + kCaretWidth + clearPixels;
    return std::max(start_layouts::kBoxAllowance, static_cast<float>(platform::TwipsFromPixels(around)));
}

float CheckBoxAllowance(const QCheckBox& box) {
    // The mnemonic's ampersand is not drawn, so it must not count as caption width.
    const int caption = box.fontMetrics().horizontalAdvance(QString(box.text()).remove(u'&'));
    return static_cast<float>(platform::TwipsFromPixels(box.sizeHint().width() - caption));
}

} // namespace ui
