#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// A control's place in twips, relative to its container.
struct TwipsBox {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    float Right() const { return left + width; }
    float Bottom() const { return top + height; }
    bool operator==(const TwipsBox&) const = default;
};

// What a window's frame takes on each side of its client area, in twips.
struct TwipsMargins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const TwipsMargins&) const = default;
};

// What the layouts of the views see of the window: its controls by name (a
// toolbar's buttons as "<toolbar>_<index>", placed in the toolbar), read back
// after they are placed, and texts measured in the window's font. The window
// gives its widgets; tests give an in-memory store with pinned text metrics.
class LayoutGeometry {
public:
    virtual ~LayoutGeometry() = default;

    virtual float ClientWidth() const = 0;
    virtual float ClientHeight() const = 0;

    virtual TwipsBox Box(const QString& control) const = 0;
    virtual void Move(const QString& control, float left, float top) = 0;
    // A width or height below zero is applied as 0.
    virtual void Move(const QString& control, const TwipsBox& box) = 0;

    // One line of the text as stored ("&" counts), in the window's font.
    virtual float TextWidth(const QString& text) const = 0;
    virtual float TextHeight(const QString& text) const = 0;

    virtual QString Caption(const QString& control) const = 0;
    virtual QStringList Entries(const QString& list) const = 0;
    // The control's own visibility, whatever its container's.
    virtual bool Shown(const QString& control) const = 0;
    virtual void Show(const QString& control) = 0;
    virtual void Hide(const QString& control) = 0;
    virtual int ButtonCount(const QString& toolbar) const = 0;

    // The check box's value; a change runs its click handling.
    virtual void SetChecked(const QString& checkBox, bool checked) = 0;
    // The graph's values table (hasLoggerValuesTable).
    virtual bool GraphShowsValuesTable() const = 0;

    // The window itself, for the windows that size and place themselves.
    virtual bool Minimized() const = 0;
    // The screen's area that windows may take, in screen twips.
    virtual TwipsBox AvailableArea() const = 0;
    virtual TwipsMargins FrameMargins() const = 0;
    // Places and sizes the client area, in screen twips.
    virtual void PlaceClientArea(const TwipsBox& client) = 0;

    // Shorthands.
    float Left(const QString& control) const { return Box(control).left; }
    float Top(const QString& control) const { return Box(control).top; }
    float Width(const QString& control) const { return Box(control).width; }
    float Height(const QString& control) const { return Box(control).height; }
    float Right(const QString& control) const { return Box(control).Right(); }
    float Bottom(const QString& control) const { return Box(control).Bottom(); }
};

} // namespace ui
