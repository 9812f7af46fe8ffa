#include "ViewLayouts.h"

#include <algorithm>

namespace ui {
namespace {

constexpr float kInset = 100;
constexpr float kGap = 50;
constexpr float kFrameGap = 100;
constexpr float kLabelDrop = 50;
constexpr float kExplanationHeight = 500;
// Wrapped lines stand apart by their height and the font's leading, at most a fifth of it.
constexpr float kWrappedLineSpacing = 1.2F;

// The lines a text takes when it wraps at blanks to the width, as a label wraps it.
int WrappedLines(const LayoutGeometry& g, const QString& text, float width) {
    int lines = 1;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || g.TextWidth(longer) <= width) {
            line = longer;
        } else {
            ++lines;
            line = word;
        }
    }
    return lines;
}

// The explanation behind a row's button, to 100 inside the view frame's right
// edge; as tall as its wrapped text needs, where our font takes more lines
// than the two the fixed height holds.
void PlaceExplanation(LayoutGeometry& g, const QString& label, const QString& button) {
    const float left = g.Right(button) + kGap;
    const float width = g.Width(QStringLiteral("fraParameter")) - 300 - left;
    const QString text = g.Caption(label);
    const float height =
        std::max(kExplanationHeight, WrappedLines(g, text, width) * g.TextHeight(text) * kWrappedLineSpacing);
    g.Move(label, {left, g.Top(button) + kLabelDrop, width, height});
}

// A button as wide as its caption plus the row's height.
void PlaceCaptionedButton(LayoutGeometry& g, const QString& button, const QString& after) {
    const TwipsBox row = g.Box(after);
    g.Move(button, {row.Right() + kGap, row.top, g.TextWidth(g.Caption(button)) + row.height, row.height});
}

// A frame of the column: at the transport frame's left, as wide as the view
// frame less twice that left, 100 below the frame above.
void PlaceColumnFrame(LayoutGeometry& g, const QString& frame, const QString& above, float height) {
    const float left = g.Left(QStringLiteral("fraComType"));
    g.Move(frame,
           {left, g.Bottom(above) + kFrameGap, g.Width(QStringLiteral("fraParameter")) - 2 * left, height});
}

// A list as wide as its widest entry with its frame and arrow (twice its height).
float WholeListWidth(const LayoutGeometry& g, const QString& list) {
    float widest = 0;
    for (const QString& entry : g.Entries(list))
        widest = std::max(widest, g.TextWidth(entry));
    return widest + 2 * g.Height(list);
}

// A transport list no wider than the frame leaves.
void PlaceTransportList(LayoutGeometry& g, const QString& list, float left, float top) {
    const float room = g.Width(QStringLiteral("fraComType")) - kInset - left;
    g.Move(list, {left, top, std::min(WholeListWidth(g, list), room), g.Height(list)});
}

void ArrangeTransportFrame(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraComType");
    const QString ports = QStringLiteral("cboComPort");
    const QString types = QStringLiteral("cboComType");
    // The stored transport is shown and can be changed, so the lists stay visible.
    g.Show(types);
    g.Show(ports);
    // Where the frame stood before this run.
    g.Move(QStringLiteral("lblComPort"), g.Left(frame), g.Top(frame) + kInset);
    const float rowHeight = g.Height(ports);
    g.Move(frame, {kInset, 200, g.Width(QStringLiteral("fraParameter")) - 200, 300 + rowHeight + kInset});
    const float listsLeft = g.Right(QStringLiteral("lblComPort")) + kInset;
    const float top = g.Top(QStringLiteral("lblComPort"));
    PlaceTransportList(g, types, listsLeft, top);
    PlaceTransportList(g, ports, g.Right(types) + kInset, top);
    // A narrow window puts the port list below the type list, so that neither is cut.
    if (g.Width(ports) < WholeListWidth(g, ports)) {
        PlaceTransportList(g, ports, listsLeft, g.Bottom(types) + kGap);
        const TwipsBox placed = g.Box(frame);
        g.Move(frame, {placed.left, placed.top, placed.width, placed.height + rowHeight + kGap});
    }
}

void ArrangeDumpFrame(LayoutGeometry& g) {
    const QString list = QStringLiteral("cboLoggerIDtoClear");
    const QString label = QStringLiteral("lblLoggerIDtoClear");
    g.Move(list, {kInset, 300, 2000, g.Height(list)});
    PlaceCaptionedButton(g, QStringLiteral("cmdClear"), list);
    PlaceExplanation(g, label, QStringLiteral("cmdClear"));
    // No margin below the explanation.
    PlaceColumnFrame(g, QStringLiteral("fraLoggerIDtoClear"), QStringLiteral("fraComType"), g.Bottom(label));
}

void ArrangeZoomFrame(LayoutGeometry& g) {
    const QString label = QStringLiteral("lblLoggerType");
    const QString types = QStringLiteral("cboLoggerType");
    const QString value = QStringLiteral("txtScaleValue");
    const QString percent = QStringLiteral("lblProzent");
    const QString ok = QStringLiteral("cmdScaleValueOk");
    const QString cancel = QStringLiteral("cmdScaleValueCancel");
    g.Move(label, kInset, 200);
    g.Move(types, {g.Left(label), g.Bottom(label) + 20, 1500, g.Height(types)});
    const TwipsBox row = g.Box(types);
    g.Move(value, {row.Right() + kGap, row.top, g.TextWidth(QStringLiteral("9999")) + kInset, row.height});
    g.Move(percent, g.Right(value) + kGap, row.top + kLabelDrop);
    // Both buttons as wide as the wider caption.
    const float buttonWidth =
        std::max(g.TextWidth(g.Caption(ok)), g.TextWidth(g.Caption(cancel))) + row.height;
    g.Move(ok, {g.Right(percent) + kInset, row.top, buttonWidth, row.height});
    g.Move(cancel, {g.Right(ok) + kInset, row.top, buttonWidth, row.height});
    PlaceColumnFrame(g, QStringLiteral("fraLoggerScaleValue"), QStringLiteral("fraLoggerIDtoClear"),
                     g.Bottom(value) + kInset);
}

void ArrangeFolderFrame(LayoutGeometry& g) {
    const QString label = QStringLiteral("lblSavePath");
    const QString path = QStringLiteral("txtSavePath");
    const QString info = QStringLiteral("lblSavePathInfo");
    g.Move(label, kInset, 200);
    g.Move(path, {g.Left(label), g.Bottom(label) + 20, 6500, g.Height(QStringLiteral("cboLoggerType"))});
    PlaceCaptionedButton(g, QStringLiteral("cmdSavePath"), path);
    PlaceExplanation(g, info, QStringLiteral("cmdSavePath"));
    PlaceColumnFrame(g, QStringLiteral("fraSavePath"), QStringLiteral("fraLoggerScaleValue"),
                     g.Bottom(info) + kInset);
}

// A value field of the threshold row behind its label, 10 apart.
void PlaceThresholdField(LayoutGeometry& g, const QString& label, const QString& field, const QString& before,
                         float labelTop, const TwipsBox& size) {
    g.Move(label, g.Right(before) + kInset, labelTop);
    g.Move(field, {g.Right(label) + 10, size.top, size.width, size.height});
}

void ArrangeThresholdFrame(LayoutGeometry& g) {
    const QString box = QStringLiteral("chkTreshold");
    const QString maxLabel = QStringLiteral("lblMax");
    const QString ok = QStringLiteral("cmdTresholdOk");
    const float rowHeight = g.Height(QStringLiteral("txtSavePath"));
    // The box, its spacing and the caption: our style spaces them wider than the row's height.
    g.Move(box, {kInset, 200, g.TextWidth(g.Caption(box)) + rowHeight + kInset, rowHeight});
    const TwipsBox check = g.Box(box);
    PlaceThresholdField(g, maxLabel, QStringLiteral("txtMax"), box,
                        check.top + (check.height - g.Height(maxLabel)) / 2,
                        {0, check.top, g.TextWidth(QStringLiteral("+0000,00")), check.height});
    PlaceThresholdField(g, QStringLiteral("lblMiddle"), QStringLiteral("txtMiddle"), QStringLiteral("txtMax"),
                        g.Top(maxLabel), g.Box(QStringLiteral("txtMax")));
    PlaceThresholdField(g, QStringLiteral("lblMin"), QStringLiteral("txtMin"), QStringLiteral("txtMiddle"),
                        g.Top(QStringLiteral("lblMiddle")), g.Box(QStringLiteral("txtMiddle")));
    // The threshold buttons copy the zoom buttons' size.
    const TwipsBox zoomOk = g.Box(QStringLiteral("cmdScaleValueOk"));
    const float top = g.Top(QStringLiteral("txtMiddle"));
    g.Move(ok, {g.Right(QStringLiteral("txtMin")) + kInset, top, zoomOk.width, zoomOk.height});
    g.Move(QStringLiteral("cmdTresholdCancel"), {g.Right(ok) + kInset, top, zoomOk.width, zoomOk.height});
    PlaceColumnFrame(g, QStringLiteral("fraTreshold"), QStringLiteral("fraSavePath"),
                     g.Bottom(QStringLiteral("txtMax")) + kInset);
}

void ArrangeGraphTableFrame(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraGraphTable");
    const QString above = QStringLiteral("fraTreshold");
    const QString box = QStringLiteral("chkGraphTable");
    g.Move(frame, {g.Left(QStringLiteral("fraLoggerIDtoClear")), g.Bottom(above) + kFrameGap, g.Width(above),
                   g.Height(above)});
    g.Move(box, {g.Left(QStringLiteral("chkTreshold")), 200, 3000, g.Height(QStringLiteral("chkTreshold"))});
    // No placement: the box follows the graph, and a change runs its click handling.
    g.SetChecked(box, g.GraphShowsValuesTable());
}

} // namespace

void ArrangeSetupView(LayoutGeometry& g) {
    const QString frame = QStringLiteral("fraParameter");
    ArrangeViewFrame(g, frame);
    ArrangeTransportFrame(g);
    ArrangeDumpFrame(g);
    ArrangeZoomFrame(g);
    ArrangeFolderFrame(g);
    ArrangeThresholdFrame(g);
    ArrangeGraphTableFrame(g);
    PlaceLogo(g, frame);
}

} // namespace ui
