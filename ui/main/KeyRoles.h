#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

class QShortcut;
class QWidget;

namespace ui {

// The default button (Enter) and the cancel button (Escape) of a window that
// is no dialog: the key presses the button while it is visible and enabled,
// and while no list or menu is open, which takes these keys itself.
class KeyRoles final : public QObject {
public:
    explicit KeyRoles(QWidget& window);

    // Without a button the key stays with the control that has the focus.
    void SetDefault(QAbstractButton* button);
    void SetCancel(QAbstractButton* button);
    QAbstractButton* Default() const { return default_; }
    QAbstractButton* Cancel() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void Press(QAbstractButton* button);

    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> cancel_;
    QShortcut* return_;
    QShortcut* enter_;
    QShortcut* escape_;
};

} // namespace ui
