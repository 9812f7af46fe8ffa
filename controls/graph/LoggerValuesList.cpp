#include "LoggerValuesList.h"

#include "TextMeasure.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace graph {
namespace {

// Room above and below the text of a row.
constexpr int kRowPadding = 2;

} // namespace

LoggerValuesList::LoggerValuesList(QWidget* parent) : QTableView(parent), model_(this) {
    setObjectName(QStringLiteral("LoggerValuesList"));
    setModel(&model_);
    setFrameShape(QFrame::Box);
    // Opaque, as a child window is: repainting its rows never repaints the chart beneath.
    setAutoFillBackground(true);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setSortingEnabled(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    SetTableFont(font());
}

void LoggerValuesList::SetTableFont(const QFont& font) {
    setFont(font);
    const int height = MeasureText(font, QStringLiteral("T")).height() + kRowPadding;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

int32_t LoggerValuesList::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

int32_t LoggerValuesList::RowsPerPage() const {
    // From the list's own height: a hidden list has not laid out its viewport yet.
    const QHeaderView* header = horizontalHeader();
    const int headerHeight =
        header->isHidden() ? 0 : std::max(header->minimumHeight(), header->sizeHint().height());
    const int rows = (height() - 2 * frameWidth() - headerHeight) / RowHeight();
    return std::max(rows, 0);
}

void LoggerValuesList::FillTable(const PointArray& dates, const ValuesTableModel::ValueColumn& first,
                                 const std::optional<ValuesTableModel::ValueColumn>& second) {
    model_.Fill(RowsPerPage() / 2, dates, first, second);
    MarkRow(0);
}

void LoggerValuesList::MarkRow(int32_t a) {
    // A point the rows were not filled with (the set grew since) leaves mark and scroll as they are.
    if (a < 0 || a >= model_.DataRows())
        return;
    model_.SetMarkedRow(a + model_.PadRows());
    executeDelayedItemsLayout();
    const int h = rowHeight(model_.PadRows());
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + h * (a - lastRow_));
    lastRow_ = a;
}

void LoggerValuesList::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void LoggerValuesList::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void LoggerValuesList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (QWidget* graph = parentWidget())
        graph->setFocus(Qt::MouseFocusReason);
}

void LoggerValuesList::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The spacer rows follow half a page, so the middle stays the middle.
    if (model_.Filled())
        model_.SetPadRows(RowsPerPage() / 2);
}

} // namespace graph
