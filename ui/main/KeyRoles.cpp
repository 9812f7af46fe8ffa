/*
 * Turns Return, Enter and Escape into clicks on two chosen buttons of one window. The shortcuts
 * start disabled, and SetDefault and SetCancel switch them with the button they are given. An
 * application-wide event filter runs ahead of them and leaves these keys to an open popup.
 */
#include "KeyRoles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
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
    qApp->installEventFilter(this);
}

// An open list claims its keys before any shortcut is looked for: Escape closes it, Return picks.
bool KeyRoles::eventFilter(QObject*, QEvent* event) {
    // Accepting a ShortcutOverride makes Qt send the key on as a plain key press instead of firing
    // the shortcut.
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    return false;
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
    // A button deleted meanwhile arrives here as null, since both members are QPointers.
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

} // namespace ui
