#pragma once

#include "Instances.h"

#include "platform/widgets/Dispatch.h"

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

// The cross-shaped key pad beside the graph: up, down, left and right keys
// around a centre key. A pressed key raises its event at once, a held arrow
// key repeats; while polling is on the keyboard's arrow, keypad plus and
// minus, Home and Backspace keys raise the pad's events too.
class KeyButton : public QWidget, public platform::AutomationControl {
    Q_OBJECT
    Q_PROPERTY(bool Keys READ Keys WRITE setKeys)

public:
    explicit KeyButton(QWidget* parent = nullptr);

    platform::Dispatch& Automation() override { return dispatch_; }

    // Whether the keyboard is polled. Switching forgets earlier key presses.
    bool Keys() const { return tmrKeys_.isActive(); }
    void setKeys(bool keys);

    // The corners of the cross in pixels for an inner size in twips.
    static std::array<QPoint, 12> PointsOf(int32_t widthTwips, int32_t heightTwips);

    enum Key { Up, Right, Down, Left, Center, KeyCount }; // in the order of the hit test
    const std::array<QPoint, 12>& KeyPoints() const { return keyPoints_; }
    QRect KeyRect(Key key) const;
    bool IsPressed(Key key) const { return pressed_[key]; }
    bool StepTimerRunning() const { return tmrStep_.isActive(); }

    // The timers' ticks: auto-repeat (250 ms) and keyboard polling (100 ms).
    void tmrStep_Timer();
    void tmrKeys_Timer();

signals:
    void ClickTop();
    void ClickBottom();
    void ClickLeft();
    void ClickRight();
    void ClickCenter();
    void ClickZoomIn();
    void ClickZoomOut();
    void ClickResize();
    void ClickBack();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void CreateKeyRegion();
    void RaiseKey(Key key);
    void DrawKey(QPainter& painter, Key key) const;

    std::array<QPoint, 12> keyPoints_{};
    std::array<bool, KeyCount> pressed_{};
    uint8_t repeatCount_ = 0;
    bool pressedInside_ = false;
    QTimer tmrStep_;
    QTimer tmrKeys_;
    platform::Dispatch dispatch_;
    kertix::InstanceCount instance_;
};
