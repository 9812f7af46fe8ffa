#pragma once

#include "OnlineView.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsCommun;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

// Error box position of an error that reaches the online view's boundary.
constexpr int32_t PositionOnlineHandler = 1405;

// The live values of one logger and its memory level or status, polled every
// half second through the dialog's own transport front. Close (also Enter and
// Escape) only asks to stop: the running or the next tick unloads the dialog
// and has the list of found loggers rebuilt.
class frmOnline final : public QDialog {
public:
    // Loads the dialog for the record at LoggerArrayPosition, which must be in
    // use, and starts the polling timer.
    frmOnline(int16_t LoggerArrayPosition, std::function<void()> FillLoggerList, QWidget* parent = nullptr);
    ~frmOnline() override;

    // One poll, as the timer runs it.
    void tmrOnLine_Timer();
    const QTimer& tmrOnLine() const { return tmrOnLine_; }
    // Until an unload, the dialog's transport front.
    bool HoldsTransport() const { return Commun_ != nullptr; }

    void reject() override; // Escape presses Close

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetChannelLabels();
    void ArrangeControls();
    void Poll();
    void EndOfTick();
    void cmdClose_Click();
    void ShowValue(const QString& text);
    void ShowStatus(int32_t text);
    void ShowMemory(double level);
    void SetValueFont(int points);
    void Unload();

    int16_t LoggerArrayPosition_;
    std::function<void()> FillLoggerList_;
    std::unique_ptr<clsCommun> Commun_;
    online::OnlineType type_;
    QTimer tmrOnLine_;
    bool inTick_ = false;
    bool systemClose_ = false;
    std::optional<double> shownLevel_;

    QLabel* lblLoggerID = nullptr;
    QLabel* lblLoggerType = nullptr;
    QLabel* lblMeasuring = nullptr;
    QLabel* lblMemoryLevel = nullptr;
    QLabel* lblMemoryValue = nullptr;
    QProgressBar* pgbMemoryLevel = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace ui
