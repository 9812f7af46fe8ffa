/*
 * Two buttons stacked in one widget pass their clicks on as its signals, repeating while an arrow
 * is held down.
 */
#include "UpDown.h"

#include <QToolButton>

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    connect(up, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(down, &QToolButton::clicked, this, &UpDown::DownClick);
    up_ = up;
    down_ = down;
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // Takes the odd pixel: height 21 gives 10 above and 11 below.
    down_->setGeometry(0, half, width(), height() - half);
}
