/*
 * Measures, wraps and draws chart text through Qt's font metrics. Measuring and anchored drawing
 * both use the horizontal advance, so a text takes the width that was measured for it when the
 * fonts agree.
 */
#include "TextMeasure.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace graph {

QSize MeasureText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QStringList WrapText(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine gives an invalid line once the text is used up. The width must be set before
    // textLength is read, as it decides where the line breaks.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void DrawAnchoredText(QPainter& painter, int x, int y, TextAnchor anchor, const QString& text) {
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    const int left = anchor == TextAnchor::LeftTop     ? x
                     : anchor == TextAnchor::CentreTop ? x - width / 2
                                                       : x - width;
    // drawText takes the baseline, so the ascent is added to turn the top edge into it.
    painter.drawText(QPoint(left, y + metrics.ascent()), text);
}

} // namespace graph
