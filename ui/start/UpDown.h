#pragma once

#include <QWidget>

// An up-down control without a buddy: a pair of arrows that report their
// clicks and hold no value.
class UpDown final : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent);

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* up_;
    QWidget* down_;
};
