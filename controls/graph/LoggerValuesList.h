#pragma once

#include "ExtendedTypeLib.h"
#include "ValuesTableModel.h"

#include "platform/widgets/Dispatch.h"

#include <QTableView>

// The values table beside the plot: date, time and one or two value columns of
// one logger, a row per point, with as many spacer rows above and below as half
// a page holds, so that the row of any point can stand in the middle. One row
// is marked; following the mouse moves the mark and scrolls by the difference.
// The user cannot select or focus it: a click hands the focus to the graph.
// Made by its class factory, it is an automation object without members.
namespace graph {

class LoggerValuesList : public QTableView, public platform::AutomationControl {
    Q_OBJECT

public:
    explicit LoggerValuesList(QWidget* parent);

    platform::Dispatch& Automation() override { return dispatch_; }

    ValuesTableModel& Rows() { return model_; }
    const ValuesTableModel& Rows() const { return model_; }

    // Takes the table's font; the rows are as high as its text.
    void SetTableFont(const QFont& font);
    // Full rows that fit between the column headers and the bottom border.
    int32_t RowsPerPage() const;
    int32_t RowHeight() const;

    // Fills the empty list and marks point 0.
    void FillTable(const PointArray& dates, const ValuesTableModel::ValueColumn& first,
                   const std::optional<ValuesTableModel::ValueColumn>& second);
    // Marks the row of point a and scrolls by the rows from the point marked last.
    void MarkRow(int32_t a);

    int32_t LastRow() const { return lastRow_; }
    int32_t PadRows() const { return model_.PadRows(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ValuesTableModel model_;
    int32_t lastRow_ = 0;
    platform::Dispatch dispatch_{*this, ValuesListType};
};

} // namespace graph
