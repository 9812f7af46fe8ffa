#pragma once

#include "ExportRules.h"

#include "ui/works/ExportPeriod.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class WorkRunner;

namespace ui {

// Error box position of an error that reaches the export dialog's boundary.
constexpr int32_t PositionExportHandler = 1403;

// The export dialog: one loaded data set, a period inside its samples and a
// format; the work runner writes the file and reads the period from here
// while it runs. Made afresh for each showing; it stays open after an export.
class frmExport final : public QDialog, public ExportPeriod {
public:
    frmExport(WorkRunner& runner, QWidget* parent = nullptr);
    ~frmExport() override;

    // ExportPeriod
    OleDate dtpFrom() const override;
    OleDate dtpTo() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Connect();
    void Form_Load();
    void ArrangeControls();
    void cboLoggerName_Click();
    void dtpFrom_Change();
    void dtpTo_Change();
    void SetPicker(QDateTimeEdit& picker, OleDate value);
    void cmdExport_Click();
    bool DestinationInUse(const QString& destination) const;

    QLabel* lblLoggerName = nullptr;
    QComboBox* cboLoggerName = nullptr;
    QLabel* lblLoggerID = nullptr;
    QLabel* lblLoggerType = nullptr;
    QLabel* lblLoggerStart = nullptr;
    QLabel* lblLoggerEnde = nullptr;
    QRadioButton* optASCII = nullptr;
    QRadioButton* optMVL = nullptr;
    QLabel* lblFrom = nullptr;
    QDateTimeEdit* dtpFromEdit = nullptr;
    QLabel* lblTo = nullptr;
    QDateTimeEdit* dtpToEdit = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;

    WorkRunner& runner_;
    LoadedExportPeriod period_;
    int16_t SelectedIndex_ = -1;
    OleDate DataFirstTime_;
    OleDate DataLastTime_;
    OleDate LastFromTime_;
    OleDate LastToTime_;
    bool settingPickers_ = false;
};

} // namespace ui
