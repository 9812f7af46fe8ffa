#include "ViewLayouts.h"

namespace ui {
namespace {

constexpr float kLegendLeft = 100;
constexpr float kLegendTop = 200;
constexpr float kLegendWidth = 3000;
constexpr float kLegendBottomMargin = 100;
constexpr float kNeighbourGap = 200;
constexpr float kPadInset = 60;

// The legend at the frame's left; the box of its neighbour, which fills the rest.
TwipsBox PlaceLegend(LayoutGeometry& g, const QString& frame, const QString& legend) {
    g.Move(legend,
           {kLegendLeft, kLegendTop, kLegendWidth, g.Height(frame) - kLegendTop - kLegendBottomMargin});
    const TwipsBox placed = g.Box(legend);
    return {placed.width + kNeighbourGap, placed.top,
            g.Width(frame) - (placed.width + kNeighbourGap) - placed.left, placed.height};
}

} // namespace

void ArrangeGraphView(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraGrafik");
    const QString pad = QStringLiteral("kbGrafik");
    const QString zoomOut = QStringLiteral("cmdZoomOut");
    ArrangeViewFrame(g, frame);
    TwipsBox dummy = PlaceLegend(g, frame, QStringLiteral("lglLogger"));
    // The graph's frame starts 80 above the legend; the graph inside uses the values as computed.
    dummy.top -= 80;
    dummy.height += 80;
    g.Move(QStringLiteral("fraDummy"), dummy);
    g.Move(QStringLiteral("vkgGrafik"), {35, 125, dummy.width - 70, dummy.height - 150});
    g.Move(QStringLiteral("shpTabBorder"), {10, 100, dummy.width - 20, dummy.height - 100});
    // The key pad in the toolbar row, as large as the exit button less 60.
    const TwipsBox exit = g.Box(QStringLiteral("tlbButtons_2"));
    const float padWidth = exit.width - kPadInset;
    g.Move(pad,
           {g.Width(frame) - padWidth - g.Width(QStringLiteral("pctLogo")) - 200,
            g.Top(QStringLiteral("tlbButtons")) + exit.top + kPadInset, padWidth, exit.height - kPadInset});
    // The zoom buttons in the pad's lower corners, which its cross leaves empty.
    const TwipsBox placedPad = g.Box(pad);
    g.Move(zoomOut, {placedPad.left, placedPad.top + 2 * (placedPad.height / 3), placedPad.width / 3,
                     placedPad.height / 3});
    const TwipsBox out = g.Box(zoomOut);
    g.Move(QStringLiteral("cmdZoomIn"), {placedPad.left + 2 * out.width, out.top, out.width, out.height});
    PlaceLogo(g, frame);
}

void ArrangeTableView(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraTabelle");
    ArrangeViewFrame(g, frame);
    g.Move(QStringLiteral("mshLogger"), PlaceLegend(g, frame, QStringLiteral("lgtLogger")));
    PlaceLogo(g, frame);
}

} // namespace ui
