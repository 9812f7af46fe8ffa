#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The table grid of the main window: a grid of text cells with fixed header
// rows, rows whose equal neighbouring cells show as one, and a Long of user
// data per column that moves with its column. Cells are kept column by column,
// so appending, moving and cutting columns never touches the others' texts.
// An index outside the grid throws std::out_of_range, as the control raised
// "Subscript out of range".
namespace platform {

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Merging modes of MergeCells; only rows are merged here.
    static constexpr int16_t MergeNever = 0;
    static constexpr int16_t MergeRestrictRows = 2;
    // Column alignments: 0 to 8 left/centre/right by top/centre/bottom, 9 general.
    static constexpr int16_t AlignCenterCenter = 4;
    static constexpr int16_t AlignGeneral = 9;

    explicit FlexGrid(QWidget* parent = nullptr);

    int32_t Cols() const { return static_cast<int32_t>(columns_.size()); }
    // New columns are empty; lowering drops the last columns.
    void SetCols(int32_t count);
    int32_t Rows() const { return rows_; }
    // Raising keeps every cell; lowering drops the last rows.
    void SetRows(int32_t count);
    int32_t FixedRows() const { return fixedRows_; }
    void SetFixedRows(int32_t count);
    int16_t MergeCells() const { return mergeCells_; }
    void SetMergeCells(int16_t mode);
    bool MergeRow(int32_t row) const;
    void SetMergeRow(int32_t row, bool merge);
    int16_t ColAlignment(int32_t col) const;
    void SetColAlignment(int32_t col, int16_t alignment);
    int32_t ColData(int32_t col) const;
    void SetColData(int32_t col, int32_t data);
    QString TextMatrix(int32_t row, int32_t col) const;
    void SetTextMatrix(int32_t row, int32_t col, const QString& text);
    // Moves column col, with its cells, data and alignment, to position; the
    // columns between close up.
    void SetColPosition(int32_t col, int32_t position);

    // The first and the last column that cell (row, col) is shown across.
    std::pair<int32_t, int32_t> MergedSpan(int32_t row, int32_t col) const;
    // The first scrolling row in view; the fixed rows are always in view above it.
    int32_t TopRow() const;
    void SetTopRow(int32_t row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Column {
        std::vector<QString> Cells;
        int32_t Data = 0;
        int16_t Alignment = AlignGeneral;
    };

    const Column& At(int32_t col) const;
    Column& At(int32_t col);
    void CheckRow(int32_t row) const;
    void Changed();
    void UpdateScrollBars();
    int RowHeight() const;
    void PaintRow(class QPainter& painter, int32_t row, int top) const;

    std::vector<Column> columns_;
    std::vector<bool> mergeRows_;
    int32_t rows_ = 0;
    int32_t fixedRows_ = 0;
    int16_t mergeCells_ = MergeNever;
};

} // namespace platform
