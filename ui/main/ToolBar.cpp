/*
 * Builds a fixed row of tool buttons in the constructor and keeps two parallel vectors, the
 * buttons and their picture numbers, both read at index minus one. Setting an image list redraws
 * the icons from the stored picture numbers, so lists and pictures can be set in either order. A
 * change of caption or visibility ends in a fresh layout pass over the whole row.
 */
#include "ToolBar.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

constexpr int kIconPixels = 32;
constexpr int kMinimumWidth = 56;
constexpr int kMargin = 8;

// Picture 0, with which a button starts, a number past the end of the list or a missing list gives
// a null pixmap. With 10 icons, picture 10 reads element 9 and picture 11 gives nothing.
QPixmap PictureOf(const IconList* list, int picture, QIcon::Mode mode) {
    if (!list || picture < 1 || picture > static_cast<int>(list->size()))
        return {};
    return (*list)[static_cast<size_t>(picture - 1)].pixmap(kIconPixels, kIconPixels, mode);
}

} // namespace

ToolBar::ToolBar(const QString& name, int count, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    for (int index = 1; index <= count; ++index) {
        auto* button = new QToolButton(this);
        button->setObjectName(name + u'_' + QString::number(index));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kIconPixels, kIconPixels));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, index] { emit ButtonClick(index); });
        buttons_.push_back(button);
        pictures_.push_back(0);
    }
    Arrange();
}

QToolButton& ToolBar::Button(int index) const {
    if (index < 1 || index > Count())
        throw std::out_of_range("toolbar button index out of range");
    return *buttons_[static_cast<size_t>(index - 1)];
}

void ToolBar::SetImageList(const IconList* list) {
    SetList(images_, list);
}

void ToolBar::SetDisabledImageList(const IconList* list) {
    SetList(disabledImages_, list);
}

void ToolBar::SetHotImageList(const IconList* list) {
    SetList(hotImages_, list);
}

// The slot is one of the three list members. The pointer is kept, not the icons, so the list must
// outlive its use here, and a later change inside it shows only after another update.
void ToolBar::SetList(const IconList*& slot, const IconList* list) {
    slot = list;
    for (int index = 1; index <= Count(); ++index)
        UpdateIcon(index);
}

void ToolBar::SetImage(int index, int picture) {
    // Called for its range check alone, since the vector access below has none.
    Button(index);
    pictures_[static_cast<size_t>(index - 1)] = picture;
    UpdateIcon(index);
}

void ToolBar::SetCaption(int index, const QString& caption) {
    QToolButton& button = Button(index);
    button.setText(caption);
    // setText claims the caption's access key; give it back.
    button.setShortcut(QKeySequence());
    Arrange();
}

void ToolBar::SetToolTip(int index, const QString& text) {
    Button(index).setToolTip(text);
}

void ToolBar::SetButtonVisible(int index, bool visible) {
    Button(index).setVisible(visible);
    Arrange();
}

// QIcon ignores a null pixmap, so without a disabled or hot picture Qt derives that look from the
// normal one.
void ToolBar::UpdateIcon(int index) {
    const int picture = pictures_[static_cast<size_t>(index - 1)];
    QIcon icon;
    icon.addPixmap(PictureOf(images_, picture, QIcon::Normal), QIcon::Normal);
    icon.addPixmap(PictureOf(disabledImages_, picture, QIcon::Disabled), QIcon::Disabled);
    icon.addPixmap(PictureOf(hotImages_, picture, QIcon::Active), QIcon::Active);
    Button(index).setIcon(icon);
}

// The widest caption sets the common width, hidden buttons included: 60 pixels of text give 76,
// while 40 or less stay at the minimum of 56.
void ToolBar::Arrange() {
    const QFontMetrics metrics(font());
    int width = kMinimumWidth;
    for (const QToolButton* button : buttons_)
        width = std::max(width, metrics.horizontalAdvance(button->text()) + 2 * kMargin);
    const int height = kIconPixels + metrics.height() + 2 * kMargin;
    int left = 0;
    for (QToolButton* button : buttons_) {
        button->setGeometry(left, 0, width, height);
        // isHidden reads the button's own flag; isVisible would be false for the whole row until
        // the window is shown.
        if (!button->isHidden())
            left += width;
    }
    // The bar may grow here but never shrinks.
    resize(std::max(this->width(), left), height);
    setMinimumHeight(height);
}

} // namespace ui
