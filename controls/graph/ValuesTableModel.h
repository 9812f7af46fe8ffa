#pragma once

#include "GraphRecords.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>

// The rows of the values table: spacer rows at both ends around one row per
// point of the first set. The texts are made when a row is shown, from the
// arrays the fill took (shared read-only), so a fill of any length costs the
// same and a set changed or removed later leaves the rows as they were filled.
namespace graph {

class ValuesTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The item data of the marked row; every other row's is 0.
    static constexpr int MarkedItemData = 255;

    struct ValueColumn {
        int32_t setID = 0;
        PointArray values;
        int32_t count = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Columns 0 to 2, and 3 while a second set is shown.
    void SetTitles(const QString& date, const QString& time, const QString& values);
    // Replaces the rows: padRows spacers, a row per point of the first set, padRows spacers.
    void Fill(int32_t padRows, const PointArray& dates, const ValueColumn& first,
              const std::optional<ValueColumn>& second);
    // Column 3 with these values in place of any earlier ones.
    void SetSecond(const ValueColumn& second);
    void RemoveSecond();
    // Spacer rows at each end, inserted or deleted in pairs.
    void SetPadRows(int32_t padRows);

    bool Filled() const { return filled_; }
    int32_t PadRows() const { return padRows_; }
    int32_t DataRows() const { return first_.count; }
    bool HasSecond() const { return second_.has_value(); }
    // The marked row (spacers counted), -1 for none.
    int MarkedRow() const { return markedRow_; }
    void SetMarkedRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString Text(int32_t point, int column) const;
    QVariant ValueColour(int column) const;

    QStringList titles_;
    bool filled_ = false;
    int32_t padRows_ = 0;
    PointArray dates_;
    ValueColumn first_;
    std::optional<ValueColumn> second_;
    int markedRow_ = -1;
};

} // namespace graph
