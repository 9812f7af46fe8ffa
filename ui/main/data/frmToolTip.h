#pragma once

#include "platform/Window.h"

#include <QWidget>

class QLabel;

namespace ui {

// The value tool tip of the graph: a frameless top-level window of one label
// in the tool-tip colours, the label at its top left and the window its size.
// It stays on top and shows without taking the focus.
class frmToolTip final : public QWidget, public platform::Window {
public:
    frmToolTip();
    ~frmToolTip() override;

    QLabel& lblToolTip() const { return *label_; }
    // The label takes the text and its size; the window takes the label's.
    void SetText(const QString& text);

    // platform::Window
    QString Name() const override;
    platform::WindowState State() const override { return platform::WindowState::Normal; }
    void SetState(platform::WindowState) override {}
    QRect Geometry() const override { return geometry(); }
    void SetGeometry(const QRect& geometry) override { setGeometry(geometry); }
    QSize ScreenSize() const override;
    void SetStaysOnTop(bool onTop, bool activate) override;
    void RestoreAndRaise() override { raise(); }

private:
    QLabel* label_;
};

} // namespace ui
