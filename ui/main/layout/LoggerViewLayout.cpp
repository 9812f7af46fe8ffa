#include "ViewLayouts.h"

namespace ui {

void ArrangeLoggerView(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraLogger");
    const QString searchCount = QStringLiteral("lblSearchCount");
    const QString counter = QStringLiteral("txtLoggerCounter");
    const QString toolbar = QStringLiteral("tlbLoggerButtons");
    const QString mainToolbar = QStringLiteral("tlbButtons");
    ArrangeViewFrame(g, frame);
    g.Move(searchCount, 200, 650);
    const float counterLeft = 200 + g.Width(searchCount) + 100;
    const QString twoDigits = QStringLiteral("00");
    g.Move(counter, {counterLeft, 600, g.TextWidth(twoDigits) + 100, g.TextHeight(twoDigits) + 100});
    g.Move(QStringLiteral("lblSearchLogger_0"), counterLeft + g.Width(counter) + 300, g.Top(searchCount));
    const TwipsBox placedCounter = g.Box(counter);
    g.Move(QStringLiteral("vsbLoggerCounter"),
           {placedCounter.Right(), placedCounter.top, 200, placedCounter.height});
    // The first main-toolbar button at or right of the spin bar; its edge is
    // in window coordinates and the spin bar's in the frame's, compared as they are.
    float toolbarStart = placedCounter.Right();
    const float mainLeft = g.Left(mainToolbar);
    for (int index = 1; index <= g.ButtonCount(mainToolbar); ++index) {
        const float edge = mainLeft + g.Left(mainToolbar + u'_' + QString::number(index));
        if (edge >= toolbarStart) {
            toolbarStart = edge;
            break;
        }
    }
    // Button 1's width stands for every button; the start-all button is left out.
    const float buttons = g.Shown(toolbar + QStringLiteral("_4")) ? 4 : 3;
    const TwipsBox first = g.Box(toolbar + QStringLiteral("_1"));
    g.Move(toolbar, {toolbarStart + 1000, g.Top(searchCount) - 450, buttons * first.width, first.height});
    const float listTop = g.Bottom(toolbar) + 50;
    g.Move(QStringLiteral("lgwLogger"),
           {100, listTop, g.Width(frame) - 220, g.Height(frame) - listTop - 100});
    PlaceLogo(g, frame);
}

} // namespace ui
