/*
 * Serves the values table to Qt views without storing any cell text. Fill takes the shared arrays
 * and resets the model; after that, data turns a row number into a point by subtracting the top
 * spacers and formats that point on request. The second set is optional and decides whether column
 * 3 exists. Set colours and the font are read from the module at each request, so they are not
 * frozen by a fill. Changes to rows, columns or the mark are announced to the views through Qt's
 * model signals.
 */
#include "ValuesTableModel.h"

#include "ChartDrawing.h"
#include "GraphDataSets.h"
#include "GraphDateTime.h"

#include <QColor>

namespace graph {
namespace {

enum Column { DateColumn = 0, TimeColumn = 1, FirstValueColumn = 2, SecondValueColumn = 3 };
const QColor kMarkedRowColour(229, 229, 229);

QString ValueText(const PointArray& values, int32_t point) {
    return QString::asprintf("%.1f", (*values)[static_cast<size_t>(point)]);
}

} // namespace

void ValuesTableModel::SetTitles(const QString& date, const QString& time, const QString& values) {
    titles_ = {date, time, values};
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ValuesTableModel::Fill(int32_t padRows, const PointArray& dates, const ValueColumn& first,
                            const std::optional<ValueColumn>& second) {
    beginResetModel();
    filled_ = true;
    // A negative count would put the first point before row 0.
    padRows_ = std::max(padRows, 0);
    dates_ = dates;
    first_ = first;
    second_ = second;
    // A fill marks the first point's row, just after the top spacers, or nothing when there are no
    // points.
    markedRow_ = first.count > 0 ? padRows_ : -1;
    endResetModel();
}

void ValuesTableModel::SetSecond(const ValueColumn& second) {
    // A new column has to be announced as an insertion, since columnCount changes with second_;
    // replacing the values of an existing one only needs dataChanged.
    if (!second_) {
        beginInsertColumns({}, SecondValueColumn, SecondValueColumn);
        second_ = second;
        endInsertColumns();
        return;
    }
    second_ = second;
    emit dataChanged(index(0, SecondValueColumn), index(rowCount() - 1, SecondValueColumn));
}

void ValuesTableModel::RemoveSecond() {
    // Without a second set there is no column 3 whose removal could be announced.
    if (!second_)
        return;
    beginRemoveColumns({}, SecondValueColumn, SecondValueColumn);
    second_.reset();
    endRemoveColumns();
}

void ValuesTableModel::SetPadRows(int32_t padRows) {
    padRows = std::max(padRows, 0);
    while (padRows_ < padRows) {
        beginInsertRows({}, 0, 0);
        ++padRows_;
        // A row added on top shifts the numbers below it, so the mark moves along and stays on its
        // point; -1 still means none.
        if (markedRow_ >= 0)
            ++markedRow_;
        endInsertRows();
        const int last = rowCount();
        beginInsertRows({}, last, last);
        endInsertRows();
    }
    while (padRows_ > padRows) {
        const int last = rowCount() - 1;
        beginRemoveRows({}, last, last);
        --padRows_;
        endRemoveRows();
        beginRemoveRows({}, 0, 0);
        // The reverse shift, as the row removed on top lowers the numbers below it.
        if (markedRow_ >= 0)
            --markedRow_;
        endRemoveRows();
    }
}

void ValuesTableModel::SetMarkedRow(int row) {
    const int old = markedRow_;
    markedRow_ = row;
    // The old row must be repainted to lose its mark, the new one to gain it; -1 stands for no row
    // and is skipped.
    for (const int changed : {old, row})
        if (changed >= 0)
            emit dataChanged(index(changed, 0), index(changed, columnCount() - 1));
}

int ValuesTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent gives 0, as does a model not yet filled. With 3
    // spacers and 10 points there are 16 rows.
    return parent.isValid() || !filled_ ? 0 : 2 * padRows_ + first_.count;
}

int ValuesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (second_ ? 4 : 3);
}

// point must lie in [0, first_.count), which data checks before calling. The default case may use
// second_ unchecked, because data refuses column 3 while there is no second set.
QString ValuesTableModel::Text(int32_t point, int column) const {
    switch (column) {
    case DateColumn:
        return DateOnlyText(DateTimeFromOle((*dates_)[static_cast<size_t>(point)]));
    case TimeColumn:
        return TimeOnlyText(DateTimeFromOle((*dates_)[static_cast<size_t>(point)]));
    case FirstValueColumn:
        return ValueText(first_.values, point);
    default:
        // A shorter second set leaves the rest of its column empty.
        return point < second_->count ? ValueText(second_->values, point) : QString();
    }
}

QVariant ValuesTableModel::ValueColour(int column) const {
    // Read at each paint, so a colour change shows at the next repaint.
    const int32_t setID = column == FirstValueColumn ? first_.setID : second_->setID;
    if (const SetRecord* set = FindSet(Module(), setID))
        return ColourOf(set->Color);
    // A set that no longer exists gives no colour of its own, so the view falls back to its
    // default.
    return {};
}

QVariant ValuesTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // With 3 spacers, row 5 is point 2; spacer rows come out negative or at least first_.count.
    const int32_t point = index.row() - padRows_;
    const bool dataRow = point >= 0 && point < first_.count;
    switch (role) {
    case Qt::DisplayRole:
        // Spacer rows show an empty text, while mark, colour, font and alignment are answered for
        // them too.
        return dataRow ? Text(point, index.column()) : QString();
    case Qt::UserRole:
        return index.row() == markedRow_ ? MarkedItemData : 0;
    case Qt::BackgroundRole:
        return index.row() == markedRow_ ? QVariant(kMarkedRowColour) : QVariant();
    case Qt::ForegroundRole:
        return index.column() >= FirstValueColumn ? ValueColour(index.column()) : QVariant();
    case Qt::FontRole:
        return Module().TableFont;
    case Qt::TextAlignmentRole:
        return index.column() == DateColumn ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant ValuesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return titles_.value(std::min(section, int(FirstValueColumn)));
    if (role == Qt::TextAlignmentRole)
        return section == DateColumn ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return {};
}

} // namespace graph
