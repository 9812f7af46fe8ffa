#include "KeyRoles.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace ui {

KeyRoles::KeyRoles(QWidget& window)
    : QObject(&window), return_(new QShortcut(QKeySequence(Qt::Key_Return), &window)),
      enter_(new QShortcut(QKeySequence(Qt::Key_Enter), &window)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &window)) {
    for (QShortcut* shortcut : {return_, enter_}) {
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [this] { Press(default_); });
    }
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, [this] { Press(cancel_); });
}

void KeyRoles::SetDefault(QAbstractButton* button) {
    default_ = button;
    return_->setEnabled(button);
    enter_->setEnabled(button);
}

void KeyRoles::SetCancel(QAbstractButton* button) {
    cancel_ = button;
    escape_->setEnabled(button);
}

void KeyRoles::Press(QAbstractButton* button) {
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

} // namespace ui
