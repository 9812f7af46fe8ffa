/*
 * Lays out and paints a table of points in two steps. LayOutPrintedTable measures sample texts and
 * turns them into column edges, a row height and a row count; DrawPrintedTable then paints from
 * those numbers alone, without measuring again. The same font has to go to both, or the texts no
 * longer fit their columns. Rows are tied to points by PointOfRow, which puts the chosen point in
 * row S.
 */
#include "PrintedTable.h"

#include "ChartDrawing.h"
#include "GraphDateTime.h"
#include "TextMeasure.h"

#include <vector>

namespace graph {
namespace {

// The date and time columns are as wide as this one moment's texts, whatever dates are printed.
const QDateTime kSampleMoment(QDate(2000, 11, 11), QTime(11, 11, 11));
const QColor kGrey(222, 222, 222);
constexpr int kLineWidth = 3;
constexpr int32_t kLeftMargin = 50;
constexpr int32_t kRowPadding = 8;
constexpr int32_t kTextInset = 4;

QString Padded(const QString& text) {
    return QStringLiteral("  ") + text + QStringLiteral("  ");
}

QString ValueText(const PointArray& values, int32_t point) {
    return Padded(QString::asprintf("%.1f", (*values)[static_cast<size_t>(point)]));
}

// Stays one pixel inside the outer edges; bottom is exclusive, so bands can be given as row tops.
void FillBand(QPainter& painter, const PrintedTableLayout& layout, int32_t top, int32_t bottom) {
    painter.fillRect(QRect(QPoint(layout.x0 + 1, top), QPoint(layout.xe - 1, bottom - 1)), kGrey);
}

void DrawLines(QPainter& painter, const PrintedTableLayout& layout) {
    painter.setPen(QPen(Qt::black, kLineWidth, Qt::SolidLine));
    painter.drawLine(layout.x0, layout.top, layout.xe, layout.top);
    // Without a second column x3 equals xe and is already the right edge, so xe is added just for
    // two.
    std::vector<int32_t> columns{layout.x0, layout.x1, layout.x2, layout.x3};
    if (layout.second)
        columns.push_back(layout.xe);
    for (const int32_t x : columns)
        painter.drawLine(x, layout.top, x, layout.bottom);
    // Draws the lower edge of each data row; the last one falls on the table's bottom.
    for (int32_t k = 0; k < layout.J; ++k)
        painter.drawLine(layout.x0, layout.RowTop(k + 1), layout.xe, layout.RowTop(k + 1));
    // Lies 4 pixels above HeaderBottom, since a row is the title height plus 8 and this adds 4.
    const int32_t headerLine = layout.top + layout.rem + layout.titleHeight + kTextInset;
    painter.drawLine(layout.x0, headerLine, layout.xe, headerLine);
}

void DrawTitles(QPainter& painter, const PrintedTableLayout& layout) {
    painter.setPen(Qt::black);
    // Half of the left-over height goes above the titles, which centres them in the taller header.
    const int32_t y = layout.top + layout.rem / 2 + kTextInset;
    DrawAnchoredText(painter, (layout.x0 + layout.x1) / 2, y, TextAnchor::CentreTop, layout.titles.date);
    DrawAnchoredText(painter, (layout.x1 + layout.x2) / 2, y, TextAnchor::CentreTop, layout.titles.time);
    DrawAnchoredText(painter, layout.x2, y, TextAnchor::LeftTop, layout.titles.values);
    if (layout.second)
        DrawAnchoredText(painter, layout.x3, y, TextAnchor::LeftTop, layout.titles.values);
}

} // namespace

// With S = 5 and a = 2, row 5 shows point 2, row 3 shows point 0 and rows 0 to 2 are empty.
std::optional<int32_t> PrintedTableLayout::PointOfRow(int32_t k, int32_t a, int32_t count) const {
    const int32_t point = a - S + k;
    if (k < 0 || k >= J || point < 0 || point >= count)
        return std::nullopt;
    return point;
}

PrintedTableLayout LayOutPrintedTable(const QFont& font, const QRect& tableRect, const TableTitles& titles,
                                      bool second) {
    PrintedTableLayout layout;
    layout.titles = {Padded(titles.date), Padded(titles.time), Padded(titles.values)};
    layout.second = second;
    const int32_t dateWidth = MeasureText(font, Padded(DateOnlyText(kSampleMoment))).width();
    const int32_t timeWidth = MeasureText(font, Padded(TimeOnlyText(kSampleMoment))).width();
    const QSize valuesTitle = MeasureText(font, layout.titles.values);

    // A second column moves the left edge out by its own width, so the right edge xe stays where
    // it is with one column.
    layout.x0 = tableRect.left() + kLeftMargin - (second ? valuesTitle.width() : 0);
    layout.x1 = layout.x0 + dateWidth;
    layout.x2 = layout.x1 + timeWidth;
    layout.x3 = layout.x2 + valuesTitle.width();
    layout.xe = second ? layout.x3 + valuesTitle.width() : layout.x3;

    layout.top = tableRect.top();
    layout.bottom = tableRect.top() + tableRect.height();
    layout.titleHeight = valuesTitle.height();
    layout.R = valuesTitle.height() + kRowPadding;
    // A height of 1010 with titles 32 high gives R = 40, H = 970, J = 24, S = 12 and rem = 10. The
    // header is then 50 high and the 24 rows end exactly at the bottom.
    layout.H = layout.bottom - layout.top - layout.R;
    layout.J = layout.H / layout.R;
    layout.S = layout.J / 2;
    layout.rem = layout.H % layout.R;
    return layout;
}

void DrawPrintedTable(QPainter& painter, const QFont& font, const PrintedTableLayout& layout, int32_t a,
                      const PointArray& dates, const PrintedColumn& first,
                      const std::optional<PrintedColumn>& second) {
    painter.save();
    painter.setFont(font);
    // The bands come first, as lines and texts drawn before them would be painted over.
    FillBand(painter, layout, layout.top, layout.HeaderBottom());
    // With no data rows S and J are both 0, and there is no middle row to shade.
    if (layout.S < layout.J)
        FillBand(painter, layout, layout.RowTop(layout.S), layout.RowTop(layout.S + 1));
    DrawLines(painter, layout);
    DrawTitles(painter, layout);
    for (int32_t k = 0; k < layout.J; ++k) {
        // Bounded by the first set's count, so the dates and the first values must hold at least
        // that many entries.
        const std::optional<int32_t> point = layout.PointOfRow(k, a, first.count);
        if (!point)
            continue;
        const int32_t y = layout.RowTop(k) + kTextInset;
        const QDateTime moment = DateTimeFromOle((*dates)[static_cast<size_t>(*point)]);
        painter.setPen(Qt::black);
        DrawAnchoredText(painter, layout.x0, y, TextAnchor::LeftTop, Padded(DateOnlyText(moment)));
        DrawAnchoredText(painter, layout.x1, y, TextAnchor::LeftTop, Padded(TimeOnlyText(moment)));
        painter.setPen(ColourOf(first.colour));
        DrawAnchoredText(painter, (layout.x2 + layout.x3) / 2, y, TextAnchor::CentreTop,
                         ValueText(first.values, *point));
        // A shorter second set leaves the rest of its column empty.
        if (second && *point < second->count) {
            painter.setPen(ColourOf(second->colour));
            DrawAnchoredText(painter, (layout.x3 + layout.xe) / 2, y, TextAnchor::CentreTop,
                             ValueText(second->values, *point));
        }
    }
    painter.restore();
}

} // namespace graph
