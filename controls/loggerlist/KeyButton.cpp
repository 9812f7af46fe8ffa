#include "KeyButton.h"

#include "KertixTypeLib.h"
#include "KeyboardState.h"
#include "Rounding.h"

#include "platform/Twips.h"
#include "platform/VirtualKeys.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStepInterval = 250; // ms
constexpr int kKeysInterval = 100; // ms
constexpr uint8_t kSilentTicks = 3;

// The corners of the cross in thirds of the width and height, clockwise from the upper left arm.
constexpr int kCorners[12][2] = {{0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 1},
                                 {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}, {0, 2}};
// Each key is the rectangle from one point (left, top) to another (right, bottom).
constexpr int kKeyCorners[KeyButton::KeyCount][2] = {{2, 4}, {4, 6}, {10, 8}, {0, 10}, {1, 7}};

// The keyboard's keys in polling order, with the events they raise.
constexpr std::pair<int16_t, void (KeyButton::*)()> kPolled[] = {
    {platform::VirtualKey::Up, &KeyButton::ClickTop},        {platform::VirtualKey::Down, &KeyButton::ClickBottom},
    {platform::VirtualKey::Left, &KeyButton::ClickLeft},     {platform::VirtualKey::Right, &KeyButton::ClickRight},
    {platform::VirtualKey::Add, &KeyButton::ClickZoomIn},    {platform::VirtualKey::Subtract, &KeyButton::ClickZoomOut},
    {platform::VirtualKey::Home, &KeyButton::ClickResize},   {platform::VirtualKey::Back, &KeyButton::ClickBack},
};

} // namespace

KeyButton::KeyButton(QWidget* parent) : QWidget(parent), dispatch_(*this, kertix::KeyButtonType) {
    setObjectName(u"KeyButton"_s);
    setFocusPolicy(Qt::StrongFocus);
    tmrStep_.setInterval(kStepInterval);
    tmrKeys_.setInterval(kKeysInterval);
    connect(&tmrStep_, &QTimer::timeout, this, [this] { tmrStep_Timer(); });
    connect(&tmrKeys_, &QTimer::timeout, this, [this] { tmrKeys_Timer(); });
    CreateKeyRegion();
}

void KeyButton::setKeys(bool keys) {
    for (const auto& polled : kPolled)
        kertix::Keyboard().Query(polled.first);
    if (keys)
        tmrKeys_.start();
    else
        tmrKeys_.stop();
}

// Thirds of the size in whole twips, each corner rounded to a pixel, halves to even.
std::array<QPoint, 12> KeyButton::PointsOf(int32_t widthTwips, int32_t heightTwips) {
    const auto w = static_cast<int16_t>(widthTwips / 3);
    const auto h = static_cast<int16_t>(heightTwips / 3);
    const auto pixel = [](int k, int16_t third) {
        return k == 0 ? 0 : kertix::RoundHalfEven(static_cast<double>(k * third) / platform::TwipsPerPixel);
    };
    std::array<QPoint, 12> points;
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = QPoint(pixel(kCorners[i][0], w), pixel(kCorners[i][1], h));
    return points;
}

void KeyButton::CreateKeyRegion() {
    keyPoints_ = PointsOf(platform::TwipsFromPixels(width()), platform::TwipsFromPixels(height()));
    // The window shows and takes the mouse only inside the cross.
    const QPolygon cross(QList<QPoint>(keyPoints_.begin(), keyPoints_.end()));
    setMask(QRegion(cross, Qt::WindingFill));
}

QRect KeyButton::KeyRect(Key key) const {
    return QRect(keyPoints_[static_cast<size_t>(kKeyCorners[key][0])],
                 keyPoints_[static_cast<size_t>(kKeyCorners[key][1])]);
}

void KeyButton::resizeEvent(QResizeEvent*) {
    CreateKeyRegion();
}

void KeyButton::DrawKey(QPainter& painter, Key key) const {
    const QRect r = KeyRect(key);
    QStyleOptionButton face;
    face.initFrom(this);
    face.rect = r;
    face.state |= pressed_[key] ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &face, &painter, this);
    if (key == Center) {
        // The maximise face: a window frame with its thick top edge.
        const QRect window = r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawRect(window);
        painter.fillRect(QRect(window.topLeft(), QSize(window.width(), std::max(2, window.height() / 6))),
                         palette().color(QPalette::ButtonText));
        return;
    }
    constexpr QStyle::PrimitiveElement kArrows[] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowRight,
                                                    QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowLeft};
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4);
    style()->drawPrimitive(kArrows[key], &arrow, &painter, this);
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Key key : {Center, Up, Down, Left, Right})
        DrawKey(painter, key);
}

void KeyButton::RaiseKey(Key key) {
    switch (key) {
    case Up:
        emit ClickTop();
        break;
    case Right:
        emit ClickRight();
        break;
    case Down:
        emit ClickBottom();
        break;
    case Left:
        emit ClickLeft();
        break;
    case Center:
        emit ClickCenter();
        break;
    case KeyCount:
        break;
    }
}

// Edges belong to the key: the arms, tested first, win the borders with the centre.
void KeyButton::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    pressedInside_ = event->button() == Qt::LeftButton;
    for (Key key : {Up, Right, Down, Left, Center}) {
        if (!KeyRect(key).contains(position))
            continue;
        if (key != Center) {
            if (!tmrStep_.isActive())
                tmrStep_.start();
            // Every press waits the silent ticks again before it repeats.
            repeatCount_ = 0;
        }
        pressed_[key] = true;
        update();
        RaiseKey(key);
        return;
    }
}

// A click on the pad switches keyboard polling on.
void KeyButton::mouseReleaseEvent(QMouseEvent* event) {
    pressed_.fill(false);
    update();
    tmrStep_.stop();
    if (pressedInside_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        !tmrKeys_.isActive())
        tmrKeys_.start();
    pressedInside_ = false;
}

void KeyButton::focusOutEvent(QFocusEvent*) {
    tmrKeys_.stop();
}

void KeyButton::tmrStep_Timer() {
    for (Key key : {Up, Right, Down, Left}) {
        if (!pressed_[key])
            continue;
        if (repeatCount_ < kSilentTicks)
            ++repeatCount_;
        else
            RaiseKey(key);
        return;
    }
    repeatCount_ = 0;
}

void KeyButton::tmrKeys_Timer() {
    if (!kertix::Keyboard().IsActiveWindow(window()))
        return;
    for (const auto& [code, event] : kPolled)
        if (kertix::Keyboard().Query(code))
            emit(this->*event)();
}
