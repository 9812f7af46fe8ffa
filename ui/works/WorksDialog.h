#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The window of the work runner: status line, elapsed time, progress bar,
// Cancel and the hidden block-count box, laid out in twips. It has no close
// button; Enter, Esc and a close request all press Cancel. What the controls
// do is the runner's (frmWorks); the window only reports.
class WorksDialog final : public QDialog {
    Q_OBJECT
public:
    explicit WorksDialog(QWidget* parent = nullptr);

    QLabel& lblText() { return *lblText_; }
    QLabel& lblTime() { return *lblTime_; }
    QProgressBar& pgbWorks() { return *pgbWorks_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    QTimer& tmrTime() { return *tmrTime_; }
    QLineEdit& txtWork() { return *txtWork_; }

    // Handles as the transports keep them; unique in the process, so a handle
    // of an earlier load names nothing.
    int32_t TxtWorkHandle() const { return txtWorkHandle_; }
    intptr_t ProgressHandle() const { return progressHandle_; }

    // Sets the caption only when it differs, as the status line is written.
    void SetStatus(const QString& caption);

    // The first show, once the window is on screen; never again for this load.
    std::function<void()> Shown;
    // The key code of a key-down on txtWork; the key goes no further.
    std::function<void(int keyCode)> KeyDown;

    // Once, as the window loads, with every status line it will show: the
    // window widens to the widest of them (up to the screen's width), and the
    // line has room to wrap into a second line for a longer one.
    void FitStatusLine(const QStringList& captions);

    void reject() override; // Esc
    void Form_Resize();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblText_;
    QLabel* lblTime_;
    QProgressBar* pgbWorks_;
    QPushButton* cmdCancel_;
    QTimer* tmrTime_;
    QLineEdit* txtWork_;
    int32_t txtWorkHandle_;
    intptr_t progressHandle_;
    bool shown_ = false;
    bool layingOut_ = false;
};
