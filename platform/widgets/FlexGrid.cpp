/*
 * Stores a text grid as a vector of columns and paints it row by row in a scroll area's viewport.
 * Setters that take an index or a count check it first and throw before anything changes; those
 * that affect the layout end in Changed(), which recomputes the scroll ranges and schedules a
 * repaint. Painting draws the fixed rows, goes on from TopRow() and asks MergedSpan() how far each
 * cell reaches. The vertical scroll bar counts rows, the horizontal one pixels.
 */
#include "FlexGrid.h"

#include "platform/Twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace platform {

namespace {

constexpr int32_t kColumnWidthTwips = 960;
constexpr int kCellPadding = 2;
const char* const kOutOfRange = "Subscript out of range";

// The code is three times the horizontal position plus the vertical one, so 5 gives centre and
// bottom; 9 and other codes outside the table give left, vertically centred.
Qt::Alignment AlignmentOf(int16_t code) {
    static constexpr std::array<Qt::Alignment::Int, 9> kCodes = {
        Qt::AlignLeft | Qt::AlignTop,    Qt::AlignLeft | Qt::AlignVCenter,    Qt::AlignLeft | Qt::AlignBottom,
        Qt::AlignHCenter | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom,
        Qt::AlignRight | Qt::AlignTop,   Qt::AlignRight | Qt::AlignVCenter,   Qt::AlignRight | Qt::AlignBottom,
    };
    if (code >= 0 && code < static_cast<int16_t>(kCodes.size()))
        return Qt::Alignment(kCodes[static_cast<size_t>(code)]);
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    horizontalScrollBar()->setSingleStep(PixelsFromTwips(kColumnWidthTwips));
    verticalScrollBar()->setSingleStep(1);
}

void FlexGrid::SetCols(int32_t count) {
    if (count < 0)
        throw std::out_of_range(kOutOfRange);
    // A new column needs a cell for each existing row, because TextMatrix() checks the row against
    // rows_ alone before it indexes Cells.
    Column empty;
    empty.Cells.resize(static_cast<size_t>(rows_));
    columns_.resize(static_cast<size_t>(count), empty);
    Changed();
}

void FlexGrid::SetRows(int32_t count) {
    if (count < 0)
        throw std::out_of_range(kOutOfRange);
    rows_ = count;
    for (Column& column : columns_)
        column.Cells.resize(static_cast<size_t>(count));
    mergeRows_.resize(static_cast<size_t>(count), false);
    // With 3 fixed rows, a cut to 2 rows leaves both fixed; paintEvent() relies on fixedRows_ not
    // exceeding rows_.
    fixedRows_ = std::min(fixedRows_, rows_);
    Changed();
}

void FlexGrid::SetFixedRows(int32_t count) {
    if (count < 0 || count > rows_)
        throw std::out_of_range(kOutOfRange);
    fixedRows_ = count;
    Changed();
}

void FlexGrid::SetMergeCells(int16_t mode) {
    mergeCells_ = mode;
    Changed();
}

bool FlexGrid::MergeRow(int32_t row) const {
    CheckRow(row);
    return mergeRows_[static_cast<size_t>(row)];
}

void FlexGrid::SetMergeRow(int32_t row, bool merge) {
    CheckRow(row);
    mergeRows_[static_cast<size_t>(row)] = merge;
    Changed();
}

int16_t FlexGrid::ColAlignment(int32_t col) const {
    return At(col).Alignment;
}

void FlexGrid::SetColAlignment(int32_t col, int16_t alignment) {
    At(col).Alignment = alignment;
    Changed();
}

int32_t FlexGrid::ColData(int32_t col) const {
    return At(col).Data;
}

void FlexGrid::SetColData(int32_t col, int32_t data) {
    At(col).Data = data;
}

QString FlexGrid::TextMatrix(int32_t row, int32_t col) const {
    CheckRow(row);
    return At(col).Cells[static_cast<size_t>(row)];
}

void FlexGrid::SetTextMatrix(int32_t row, int32_t col, const QString& text) {
    CheckRow(row);
    At(col).Cells[static_cast<size_t>(row)] = text;
    viewport()->update();
}

void FlexGrid::SetColPosition(int32_t col, int32_t position) {
    // Both calls only check their index, before iterators are built from it.
    At(col);
    At(position);
    const auto from = columns_.begin() + col;
    const auto to = columns_.begin() + position;
    // With columns A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    if (col < position)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    Changed();
}

// Spreads left and right from col while the neighbour's text is equal, so each column of a run
// gets the same span: in a merging row A B B C, columns 1 and 2 both give {1, 2}. Empty neighbours
// merge as well.
std::pair<int32_t, int32_t> FlexGrid::MergedSpan(int32_t row, int32_t col) const {
    const QString& text = TextMatrix(row, col);
    if (mergeCells_ == MergeNever || !MergeRow(row))
        return {col, col};
    const auto& cells = [this, row](int32_t c) -> const QString& { return At(c).Cells[static_cast<size_t>(row)]; };
    int32_t first = col;
    while (first > 0 && cells(first - 1) == text)
        --first;
    int32_t last = col;
    while (last + 1 < Cols() && cells(last + 1) == text)
        ++last;
    return {first, last};
}

int32_t FlexGrid::TopRow() const {
    return fixedRows_ + verticalScrollBar()->value();
}

void FlexGrid::SetTopRow(int32_t row) {
    CheckRow(row);
    // A fixed row gives 0, and the scroll bar clamps a value past its range, so a row near the end
    // may stay below the top.
    verticalScrollBar()->setValue(std::max(0, row - fixedRows_));
}

const FlexGrid::Column& FlexGrid::At(int32_t col) const {
    if (col < 0 || col >= Cols())
        throw std::out_of_range(kOutOfRange);
    return columns_[static_cast<size_t>(col)];
}

FlexGrid::Column& FlexGrid::At(int32_t col) {
    return const_cast<Column&>(std::as_const(*this).At(col));
}

void FlexGrid::CheckRow(int32_t row) const {
    if (row < 0 || row >= rows_)
        throw std::out_of_range(kOutOfRange);
}

void FlexGrid::Changed() {
    UpdateScrollBars();
    viewport()->update();
}

int FlexGrid::RowHeight() const {
    return fontMetrics().height() + 2 * kCellPadding;
}

void FlexGrid::UpdateScrollBars() {
    const int columnWidth = PixelsFromTwips(kColumnWidthTwips);
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, Cols() * columnWidth - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    // At 200 pixels, 20 per row and 1 fixed row, 9 rows scroll in view; 30 rows then give a range
    // of 0 to 20, whose end shows rows 21 to 29.
    const int scrollingInView = std::max(1, area.height() / RowHeight() - fixedRows_);
    verticalScrollBar()->setRange(0, std::max(0, rows_ - fixedRows_ - scrollingInView));
    verticalScrollBar()->setPageStep(scrollingInView);
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void FlexGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = RowHeight();
    int top = 0;
    for (int32_t row = 0; row < fixedRows_; ++row, top += height) {
        painter.fillRect(QRect(0, top, viewport()->width(), height), palette().button());
        PaintRow(painter, row, top);
    }
    for (int32_t row = TopRow(); row < rows_ && top < viewport()->height(); ++row, top += height)
        PaintRow(painter, row, top);
}

void FlexGrid::PaintRow(QPainter& painter, int32_t row, int top) const {
    const int columnWidth = PixelsFromTwips(kColumnWidthTwips);
    const int left = -horizontalScrollBar()->value();
    for (int32_t col = 0; col < Cols();) {
        const auto [first, last] = MergedSpan(row, col);
        const QRect cell(left + col * columnWidth, top, (last - col + 1) * columnWidth, RowHeight());
        painter.setPen(palette().mid().color());
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().text().color());
        painter.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0), AlignmentOf(At(first).Alignment),
                         TextMatrix(row, col));
        // Skipping past the span draws a merged run once; the loop enters each run at its start,
        // so first equals col here.
        col = last + 1;
    }
}

} // namespace platform
