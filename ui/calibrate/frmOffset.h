#pragma once

#include "ui/main/DialogServices.h"
#include "ui/main/HandlerGuard.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct LoggerRecord;

namespace ui {

// Error box position of an error that reaches the level reference's boundary.
constexpr int32_t PositionOffsetHandler = 1310;

// The level and dip reference of a water-level logger: one live reading on
// Online, the true level typed (or the reading kept), the mode chosen, and
// Write stores the offset and mode that make that reading show the reference.
// Window-modal over the start dialog; a fresh window each opening.
class frmOffset final : public QDialog {
public:
    frmOffset(QWidget& owner, DialogServices services);

    // The record's index; fills the dialog from the record.
    void SetLoggerArrayPosition(int16_t position);

    // Escape presses Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Body> void Guard(Body&& body) { Guarded(PositionOffsetHandler, std::forward<Body>(body)); }
    const LoggerRecord& Record() const;
    void SetCaptions();
    void SetReading(bool running);
    std::optional<double> ReadLevel() const;
    void ShowLevel(const QString& text);
    void ShowReference();
    void cmdOnline_Click();
    void cmdOK_Click();
    void opt_Click();
    void txtOffset_Change();

    QPointer<QWidget> owner_;
    DialogServices services_;
    int16_t LoggerArrayPosition_ = -1;
    double ReferenceValue_ = 0;
    double LastLevel_ = 0;

    QLabel* lblOffset = nullptr;
    QLineEdit* txtOffset = nullptr;
    QRadioButton* optWatterLevel = nullptr;
    QRadioButton* optAbfluss = nullptr;
    QPushButton* cmdOnline = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblOnline = nullptr;
};

} // namespace ui
