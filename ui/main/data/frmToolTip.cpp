/*
 * Shows a text in a small window of its own that does not take the focus. SetText fits the label
 * to the text and then the window to the label. The constructor registers an unloader that only
 * hides the window, and the destructor takes it back under the same name.
 */
#include "frmToolTip.h"

#include "core/ExitProgram.h"

#include <QLabel>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

const QString kFormName = u"frmToolTip"_s;

} // namespace

frmToolTip::frmToolTip()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(kFormName);
    setAttribute(Qt::WA_ShowWithoutActivating);
    label_ = new QLabel(this);
    label_->setObjectName(u"lblToolTip"_s);
    label_->setTextFormat(Qt::PlainText);
    label_->setAutoFillBackground(true);
    QPalette colours = label_->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    label_->setPalette(colours);
    // The callback holds this, so it must not outlive the window.
    RegisterFormUnloader(kFormName, [this] { hide(); });
}

frmToolTip::~frmToolTip() {
    UnregisterFormUnloader(kFormName);
}

void frmToolTip::SetText(const QString& text) {
    label_->setText(text);
    label_->adjustSize();
    label_->move(0, 0);
    resize(label_->size());
}

QString frmToolTip::Name() const {
    return kFormName;
}

QSize frmToolTip::ScreenSize() const {
    return screen()->size();
}

void frmToolTip::SetStaysOnTop(bool onTop, bool activate) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Qt hides a visible window when its flags change; one that was hidden stays hidden.
    if (visible)
        show();
    if (activate)
        activateWindow();
}

} // namespace ui
