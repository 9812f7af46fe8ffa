#pragma once

#include "ui/main/DialogServices.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// Error box position of an error that reaches the km check's boundary.
constexpr int32_t PositionKmCheckHandler = 1311;

// The km check before a km logger's read-out: shows the logger's name and km
// reading; Change lets the user correct both, or declare a new installation,
// and writes them at once; Next confirms the reading.
class frm90 final : public QDialog {
public:
    frm90(int16_t index, DialogServices services);

    // True once the user confirmed with Next.
    bool Success() const { return Success_; }

    void reject() override {} // no cancel button: Escape does nothing

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Body> void Guard(Body&& body);
    void FillDialog();
    void SetEditMode(bool edit);
    bool IsEditMode() const;
    void ShowKmValue();
    void cmdEmend_Click();
    void cmdCancel_Click();
    void txtTachometer_Change();

    DialogServices services_;
    int16_t LoggerIndex_;
    int32_t KmValue_ = 0;
    bool Written_ = false;
    bool Success_ = false;

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblTachometer = nullptr;
    QLineEdit* txtTachometer = nullptr;
    QPushButton* cmdEmend = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkInit = nullptr;
};

} // namespace ui
