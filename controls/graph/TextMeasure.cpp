#include "TextMeasure.h"

#include <QFontMetrics>

namespace graph {

QSize MeasureText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void DrawAnchoredText(QPainter& painter, int x, int y, TextAnchor anchor, const QString& text) {
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    const int left = anchor == TextAnchor::LeftTop     ? x
                     : anchor == TextAnchor::CentreTop ? x - width / 2
                                                       : x - width;
    painter.drawText(QPoint(left, y + metrics.ascent()), text);
}

} // namespace graph
