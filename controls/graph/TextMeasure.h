#pragma once

#include <QFont>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

// Every text of the chart is measured here, so layouts computed from a text
// height can be pinned in tests to the figures of a chosen font.
namespace graph {

// Advance width and full line height (ascent + descent) of the text in the font.
QSize MeasureText(const QFont& font, const QString& text);

// The text broken into lines no wider than width: at word boundaries, or
// inside a word that alone is wider. An empty text is one empty line.
QStringList WrapText(const QFont& font, const QString& text, int width);

enum class TextAnchor { LeftTop, CentreTop, RightTop };

// Draws the text with its anchor point (left, centre or right end of its top edge) at (x, y).
void DrawAnchoredText(QPainter& painter, int x, int y, TextAnchor anchor, const QString& text);

} // namespace graph
