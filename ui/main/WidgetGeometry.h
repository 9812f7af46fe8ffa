#pragma once

#include "LayoutGeometry.h"

class QWidget;

namespace ui {

// The layouts on the window's widgets, found by name; values are set and read
// back in whole pixels, as the widgets keep them, and texts are measured in
// the window's font.
class WidgetGeometry final : public LayoutGeometry {
public:
    explicit WidgetGeometry(QWidget& window) : window_(window) {}

    float ClientWidth() const override;
    float ClientHeight() const override;
    TwipsBox Box(const QString& control) const override;
    void Move(const QString& control, float left, float top) override;
    void Move(const QString& control, const TwipsBox& box) override;
    float TextWidth(const QString& text) const override;
    float TextHeight(const QString& text) const override;
    QString Caption(const QString& control) const override;
    QStringList Entries(const QString& list) const override;
    bool Shown(const QString& control) const override;
    void Show(const QString& control) override;
    void Hide(const QString& control) override;
    int ButtonCount(const QString& toolbar) const override;
    void SetChecked(const QString& checkBox, bool checked) override;
    bool GraphShowsValuesTable() const override;
    bool Minimized() const override;
    TwipsBox AvailableArea() const override;
    TwipsMargins FrameMargins() const override;
    void PlaceClientArea(const TwipsBox& client) override;

private:
    QWidget& Control(const QString& name) const;
    template <class T> T& ControlAs(const QString& name) const;

    QWidget& window_;
};

} // namespace ui
