/*
 * Divides the area below the captions into a plot on the left and a strip for the values table on
 * the right. TableLayout sizes the strip from text measured in the given font; TableRectangle
 * later places the list between the finished plot and the strip's right end.
 */
#include "TableLayout.h"

#include "GraphDateTime.h"
#include "TextMeasure.h"

namespace graph {
namespace {

// A fixed sample moment, so the column widths follow the font and not the data shown.
const QDateTime kWidestMoment(QDate(2005, 12, 12), QTime(13, 44, 44));
const QString kColumnGap = QStringLiteral("    ");
// The value column's measure in every language.
const QString kValueSample = QStringLiteral("  Werte  ");
constexpr int kStripGap = 10;
constexpr int kTableGap = 5;
constexpr int kTableRightMargin = 17;

} // namespace

TableLayoutResult TableLayout(const QFont& font, const QRect& rest, int columns, const PrintStrip* printing) {
    TableLayoutResult result;
    result.widths.DateColumnWidth = MeasureText(font, DateOnlyText(kWidestMoment) + kColumnGap).width();
    result.widths.TimeColumnWidth = MeasureText(font, TimeOnlyText(kWidestMoment) + kColumnGap).width();
    result.widths.ValueColumnWidth = MeasureText(font, kValueSample).width();
    int total =
        result.widths.DateColumnWidth + result.widths.TimeColumnWidth + result.widths.ValueColumnWidth;
    // The second set's column is as wide as the first one's.
    if (columns == 4)
        total += result.widths.ValueColumnWidth;
    const int L = rest.left();
    const int T = rest.top();
    const int R = rest.left() + rest.width();
    const int B = rest.top() + rest.height();
    // As the original computed it: the strip starts at the plot's width, not at L plus it.
    const int split = R - L - total - kStripGap;
    // With L 10, R 810 and total 200, split is 590: the strip is 220 wide and the plot 580.
    result.strip = printing ? QRect(split, printing->top, R - split, printing->bottom - printing->top)
                            : QRect(split, T, R - split, B - T);
    result.plot = QRect(L, T, split - L, B - T);
    return result;
}

QRect TableRectangle(const PlotRectangle& plot, const QRect& strip) {
    // With plot.right 500 and a strip ending at 810, the list runs from 505 to 793.
    const int left = plot.right + kTableGap;
    const int right = strip.x() + strip.width() - kTableRightMargin;
    return QRect(left, plot.top, right - left, plot.bottom - plot.top);
}

} // namespace graph
