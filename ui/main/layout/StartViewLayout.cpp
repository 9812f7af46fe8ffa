/*
 * Lays out the start view as one block of captions, picture and link, centred in the view frame.
 * Positions are read back from controls already placed, so the order of the moves matters: the
 * contents come first, their extent gives the block its size, and the link is then fitted to that
 * size.
 */
#include "ViewLayouts.h"

namespace ui {
namespace {

// The start view's frame reaches below the window's bottom edge.
constexpr float kStartFrameExtra = 1000;
constexpr float kGap = 50;
constexpr float kColumnGap = 100;
constexpr float kColumnsBelowPicture = 500;
constexpr float kBlockBottomMargin = 500;

} // namespace

void ArrangeStartView(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraMain");
    const QString block = QStringLiteral("fraMainRemove");
    const QString heading = QStringLiteral("lblInfo_0");
    const QString models = QStringLiteral("lblInfo_1");
    const QString descriptions = QStringLiteral("lblInfo_2");
    const QString features = QStringLiteral("lblInfo_3");
    const QString linkCaption = QStringLiteral("lblInfo_5");
    const QString link = QStringLiteral("lblInfo_6");
    const QString picture = QStringLiteral("pctLogger");

    ArrangeViewFrame(g, frame, kStartFrameExtra);
    g.Move(heading, kGap, 0);
    g.Move(picture, g.Left(heading), g.Bottom(heading) + kGap);
    // Heading, picture and features share one left edge, so comparing widths below tells which
    // reaches further right.
    g.Move(features, g.Left(heading), g.Bottom(picture) + kGap);
    // Equal widths count as the text being wider.
    const float columns =
        g.Width(features) < g.Width(picture) ? g.Right(picture) + kColumnGap : g.Right(features) + kColumnGap;
    g.Move(models, columns, g.Top(picture) + kColumnsBelowPicture);
    g.Move(descriptions, g.Right(models) + kColumnGap, g.Top(picture) + kColumnsBelowPicture);
    const float width = g.Right(descriptions);
    const float height = g.Bottom(features) + kBlockBottomMargin;
    // In a frame 10000 wide, a block of 6000 starts at 2000; a block wider than the frame gets a
    // negative left.
    g.Move(block, {g.Width(frame) / 2 - width / 2, g.Height(frame) / 2 - height / 2, width, height});
    // Needs the block's final width, so it follows the block's move.
    g.Move(link, g.Width(block) - g.Width(link), g.Bottom(features) - g.Height(link));
    g.Move(linkCaption, g.Left(models), g.Top(link));
    PlaceLogo(g, frame);
}

} // namespace ui
