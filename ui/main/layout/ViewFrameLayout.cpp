/*
 * Places the two things the views share, the frame below the main toolbar and the logo. PlaceLogo
 * reads the frame's position, so the frame has to be placed first.
 */
#include "ViewLayouts.h"

namespace ui {
namespace {

constexpr float kFrameLeft = 10;
constexpr float kToolbarOverlap = 90;
constexpr float kFrameMargin = 10;
constexpr float kLogoTop = 50;

} // namespace

void ArrangeViewFrame(LayoutGeometry& g, const QString& frame, float extraHeight) {
    const float top =
        g.Top(QStringLiteral("tlbButtons")) + g.Height(QStringLiteral("tlbButtons")) - kToolbarOverlap;
    // A client width of 10000 gives 9980, reaching from 10 to 9990.
    g.Move(frame, {kFrameLeft, top, g.ClientWidth() - 2 * kFrameMargin,
                   g.ClientHeight() - top - kFrameMargin + extraHeight});
}

void PlaceLogo(LayoutGeometry& g, const QString& frame) {
    const QString logo = QStringLiteral("pctLogo");
    g.Move(logo, g.Left(frame) + g.Width(frame) - g.Width(logo), kLogoTop);
}

} // namespace ui
