#pragma once

#include "ui/main/LayoutGeometry.h"

#include <QFont>

#include <functional>
#include <map>
#include <optional>

namespace main_tests {

// The layouts' view of a window kept in memory. By default values stay as
// set and a text is 100 twips per character and 195 high, so the layouts'
// numbers hold exactly; with a font it measures as the window does and
// keeps whole pixels as the widgets do.
class MemoryGeometry final : public ui::LayoutGeometry {
public:
    struct Control {
        ui::TwipsBox box;
        QString caption;
        bool shown = true;
        QStringList entries;
        int buttons = 0;
        bool checked = false;
    };

    MemoryGeometry() = default;
    explicit MemoryGeometry(const QFont& font) : font_(font) {}

    float clientWidth = 0;
    float clientHeight = 0;
    // The window: where its client area was placed, in screen twips.
    ui::TwipsBox client;
    bool minimized = false;
    ui::TwipsBox availableArea;
    ui::TwipsMargins frameMargins;
    bool valuesTable = false;
    int clicks = 0; // runs of a check box's click handling
    // Texts measured as given, whatever the default or the font says.
    std::map<QString, float> pinnedWidths;
    std::map<QString, Control> controls;

    Control& operator[](const QString& name) { return controls[name]; }

    float ClientWidth() const override { return clientWidth; }
    float ClientHeight() const override { return clientHeight; }
    ui::TwipsBox Box(const QString& control) const override { return At(control).box; }
    void Move(const QString& control, float left, float top) override;
    void Move(const QString& control, const ui::TwipsBox& box) override;
    float TextWidth(const QString& text) const override;
    float TextHeight(const QString& text) const override;
    QString Caption(const QString& control) const override { return At(control).caption; }
    QStringList Entries(const QString& list) const override { return At(list).entries; }
    bool Shown(const QString& control) const override { return At(control).shown; }
    void Show(const QString& control) override { Mutable(control).shown = true; }
    void Hide(const QString& control) override { Mutable(control).shown = false; }
    int ButtonCount(const QString& toolbar) const override { return At(toolbar).buttons; }
    void SetChecked(const QString& checkBox, bool checked) override;
    bool GraphShowsValuesTable() const override { return valuesTable; }
    bool Minimized() const override { return minimized; }
    ui::TwipsBox AvailableArea() const override { return availableArea; }
    ui::TwipsMargins FrameMargins() const override { return frameMargins; }
    void PlaceClientArea(const ui::TwipsBox& area) override;

private:
    const Control& At(const QString& name) const;
    Control& Mutable(const QString& name);
    float Kept(float twips) const;

    std::optional<QFont> font_;
};

// A window's controls as the layouts see them: every named widget, with its
// place, caption, entries and visibility, the window's client size and the
// graph's values table.
MemoryGeometry SnapshotOf(QWidget& window);

} // namespace main_tests
