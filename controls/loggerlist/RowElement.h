#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;

namespace kertix {

enum class ElementKind { Frame, Label, CheckBox, Line, Button, Image, Shape };

// One element of a row: a child widget that keeps its place in twips (single
// precision) as the layouts compute and read it back; the widget itself sits
// on whole pixels.
class RowElement {
public:
    RowElement(ElementKind kind, QWidget* container, const QString& objectName);
    ~RowElement();
    RowElement(const RowElement&) = delete;
    RowElement& operator=(const RowElement&) = delete;

    ElementKind Kind() const { return kind_; }
    QWidget* Widget() const { return widget_; }

    // Starts as a copy of the template: its look and size, invisible.
    void CopyLook(const RowElement& source);

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void Move(float left, float top);
    void Move(float left, float top, float width, float height);
    void SetLeft(float left) { Move(left, top_); }
    void SetTop(float top) { Move(left_, top); }
    void SetWidth(float width) { Move(left_, top_, width, height_); }
    void SetHeight(float height) { Move(left_, top_, width_, height); }
    // A line runs from (x1, y1) to (x2, y2), one pixel thick at least.
    void SetLine(float x1, float y1, float x2, float y2);

    bool Visible() const { return widget_ && !widget_->isHidden(); }
    void SetVisible(bool visible);

    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);

    // The text colour.
    uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(uint32_t color);
    // A shape's outline and its filling (a filled shape shows its fill colour).
    uint32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(uint32_t color);
    uint32_t FillColor() const { return fillColor_; }
    void SetFillColor(uint32_t color);
    void SetFilled(bool filled);
    // An image's picture; a null pixmap when it shows none.
    QPixmap Picture() const;
    void SetPicture(const QPixmap& picture);

    // A label that paints its text only: what lies beneath shows through.
    void SetBackStyleTransparent();

    QString Caption() const;
    void SetCaption(const QString& caption);

    // A check box's Value: 0 clear, 1 ticked, 2 grey.
    int Value() const;
    void SetValue(int value);

    QString tag;

private:
    void Place();

    ElementKind kind_;
    QPointer<QWidget> widget_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    uint32_t backColor_ = 0;
    uint32_t foreColor_ = 0x80000012;
    uint32_t borderColor_ = 0x80000012;
    uint32_t fillColor_ = 0;
};

} // namespace kertix
