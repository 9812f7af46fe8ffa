/*
 * Wraps one Qt widget per element and keeps the position, size and colours that were set beside
 * it. Setters store the value first and then apply it to the widget in the form its kind needs, so
 * getters return what was set, not what Qt rounded or resolved. The widget is held by a QPointer
 * because its container may delete it first, and most methods test for that.
 */
#include "RowElement.h"

#include "OleColor.h"
#include "Rounding.h"

#include "platform/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <optional>

namespace kertix {
namespace {

// A rectangle shape: its outline, filled when the template says so.
class ShapeWidget : public QWidget {
public:
    using QWidget::QWidget;
    QColor border;
    // Empty means outline only. SetFillColor also relies on this to see whether the shape is
    // filled.
    std::optional<QColor> fill;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (fill)
            painter.fillRect(rect(), *fill);
        painter.setPen(border);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so without the
        // adjustment the right and bottom edges would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QWidget* MakeWidget(ElementKind kind, QWidget* container) {
    switch (kind) {
    case ElementKind::Frame:
        return new QFrame(container);
    case ElementKind::Label: {
        auto* label = new QLabel(container);
        // Keeps a caption that contains markup from being shown as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ElementKind::CheckBox:
        return new QCheckBox(container);
    case ElementKind::Button:
        return new QPushButton(container);
    case ElementKind::Image: {
        auto* image = new QLabel(container);
        image->setScaledContents(true);
        return image;
    }
    case ElementKind::Shape:
        return new ShapeWidget(container);
    case ElementKind::Line: {
        auto* line = new QFrame(container);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        return line;
    }
    }
    return nullptr;
}

int Pixels(float twips) {
    return platform::PixelsFromTwips(RoundHalfEven(twips));
}

} // namespace

RowElement::RowElement(ElementKind kind, QWidget* container, const QString& objectName)
    : kind_(kind), widget_(MakeWidget(kind, container)) {
    widget_->setObjectName(objectName);
    widget_->setAutoFillBackground(kind != ElementKind::Line && kind != ElementKind::Shape &&
                                   kind != ElementKind::Image);
    widget_->hide();
}

RowElement::~RowElement() {
    // If the container has already deleted the widget, the pointer is null and the delete does
    // nothing.
    delete widget_.data();
}

// Copies font, colours, filling and place, but not caption, value, picture, tag or visibility. The
// source's widget must still exist.
void RowElement::CopyLook(const RowElement& source) {
    widget_->setFont(source.widget_->font());
    SetBackColor(source.backColor_);
    SetForeColor(source.foreColor_);
    SetBorderColor(source.borderColor_);
    SetFillColor(source.fillColor_);
    // Comes after SetFillColor, because SetFilled takes its colour from the stored fillColor_.
    if (auto* shape = dynamic_cast<ShapeWidget*>(source.widget_.data()))
        SetFilled(shape->fill.has_value());
    Move(source.left_, source.top_, source.width_, source.height_);
}

void RowElement::Move(float left, float top) {
    Move(left, top, width_, height_);
}

void RowElement::Move(float left, float top, float width, float height) {
    left_ = left, top_ = top, width_ = width, height_ = height;
    Place();
}

void RowElement::SetLine(float x1, float y1, float x2, float y2) {
    // The end point becomes a size: a line from (0, 300) to (9000, 300) is 9000 wide and 0 high,
    // and Place gives it its one pixel.
    Move(x1, y1, x2 - x1, y2 - y1);
}

void RowElement::Place() {
    // Only the widget gets rounded and clamped values. A negative width shows as 0 but still reads
    // back negative, and repeated layouts do not add up rounding errors.
    if (widget_)
        widget_->setGeometry(Pixels(left_), Pixels(top_), std::max(0, Pixels(width_)),
                             std::max(kind_ == ElementKind::Line ? 1 : 0, Pixels(height_)));
}

void RowElement::SetVisible(bool visible) {
    // Tests isHidden, the widget's own flag, since isVisible is also false whenever a parent is
    // hidden. The two being equal means the state has to change.
    if (widget_ && widget_->isHidden() == visible)
        widget_->setVisible(visible);
}

void RowElement::SetBackColor(uint32_t color) {
    backColor_ = color;
    // A line keeps the colour for reading back only; its plain frame is drawn in the text colour.
    if (!widget_ || kind_ == ElementKind::Line)
        return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ResolveOleColor(color, palette));
    widget_->setPalette(palette);
}

void RowElement::SetForeColor(uint32_t color) {
    foreColor_ = color;
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    const QColor resolved = ResolveOleColor(color, palette);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, resolved);
    widget_->setPalette(palette);
}

void RowElement::SetBorderColor(uint32_t color) {
    borderColor_ = color;
    // ShapeWidget has no Q_OBJECT, so qobject_cast cannot find it.
    if (auto* shape = dynamic_cast<ShapeWidget*>(widget_.data())) {
        shape->border = ResolveOleColor(color, shape->palette());
        shape->update();
    }
}

void RowElement::SetFillColor(uint32_t color) {
    fillColor_ = color;
    // An unfilled shape just remembers the colour until SetFilled turns the filling on.
    if (auto* shape = dynamic_cast<ShapeWidget*>(widget_.data()); shape && shape->fill) {
        shape->fill = ResolveOleColor(color, shape->palette());
        shape->update();
    }
}

void RowElement::SetFilled(bool filled) {
    if (auto* shape = dynamic_cast<ShapeWidget*>(widget_.data())) {
        shape->fill = filled ? std::optional(ResolveOleColor(fillColor_, shape->palette())) : std::nullopt;
        shape->update();
    }
}

QPixmap RowElement::Picture() const {
    auto* image = qobject_cast<QLabel*>(widget_.data());
    return image && kind_ == ElementKind::Image ? image->pixmap() : QPixmap();
}

void RowElement::SetPicture(const QPixmap& picture) {
    if (auto* image = qobject_cast<QLabel*>(widget_.data()); image && kind_ == ElementKind::Image)
        image->setPixmap(picture);
}

void RowElement::SetBackStyleTransparent() {
    if (widget_)
        widget_->setAutoFillBackground(false);
}

QString RowElement::Caption() const {
    if (auto* label = qobject_cast<QLabel*>(widget_.data()))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget_.data()))
        return button->text();
    return {};
}

void RowElement::SetCaption(const QString& caption) {
    // An image is a QLabel too, and setting text on it would drop its picture.
    if (auto* label = qobject_cast<QLabel*>(widget_.data()); label && kind_ != ElementKind::Image)
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget_.data()))
        button->setText(caption);
}

int RowElement::Value() const {
    auto* box = qobject_cast<QCheckBox*>(widget_.data());
    return !box ? 0 : box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

void RowElement::SetValue(int value) {
    // Any value other than 1 or 2 clears the box, so -1 does not tick it.
    if (auto* box = qobject_cast<QCheckBox*>(widget_.data()))
        box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace kertix
