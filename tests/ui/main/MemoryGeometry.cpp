/*
 * Lets layouts run on plain values instead of widgets, and can copy a live window into that form.
 * Controls come into being through operator[] or SnapshotOf; the layout calls then find them by
 * name and throw for an unknown one. Whether a font is set decides both how texts are measured and
 * whether moves are rounded to pixels.
 */
#include "MemoryGeometry.h"

#include "platform/Twips.h"
#include "platform/widgets/TextMeasure.h"
#include "ui/main/ToolBar.h"
#include "ui/main/WidgetGeometry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace main_tests {

void MemoryGeometry::Move(const QString& control, float left, float top) {
    Control& c = Mutable(control);
    c.box.left = Kept(left);
    c.box.top = Kept(top);
}

// A negative width or height becomes 0, so a width of -30 is stored as 0; left and top may stay
// negative.
void MemoryGeometry::Move(const QString& control, const ui::TwipsBox& box) {
    Mutable(control).box = {Kept(box.left), Kept(box.top), std::max(0.0f, Kept(box.width)),
                            std::max(0.0f, Kept(box.height))};
}

float MemoryGeometry::TextWidth(const QString& text) const {
    if (const auto pinned = pinnedWidths.find(text); pinned != pinnedWidths.end())
        return pinned->second;
    // Without a font, "Print" measures 5 * 100 = 500 twips.
    return font_ ? platform::MeasureTextTwips(*font_, text).width : 100.0f * static_cast<float>(text.size());
}

float MemoryGeometry::TextHeight(const QString& text) const {
    return font_ ? platform::MeasureTextTwips(*font_, text).height : 195.0f;
}

// The client size follows the placed area, so a layout that asks for it afterwards gets the new
// values. Nothing is rounded here, even with a font.
void MemoryGeometry::PlaceClientArea(const ui::TwipsBox& area) {
    client = area;
    clientWidth = area.width;
    clientHeight = area.height;
}

void MemoryGeometry::SetChecked(const QString& checkBox, bool checked) {
    Control& box = Mutable(checkBox);
    // Only a change counts as a click: setting an unticked box to true twice adds one.
    if (box.checked != checked) {
        box.checked = checked;
        ++clicks;
    }
}

const MemoryGeometry::Control& MemoryGeometry::At(const QString& name) const {
    const auto found = controls.find(name);
    if (found == controls.end())
        throw std::invalid_argument("no control " + name.toStdString());
    return found->second;
}

MemoryGeometry::Control& MemoryGeometry::Mutable(const QString& name) {
    const auto found = controls.find(name);
    if (found == controls.end())
        throw std::invalid_argument("no control " + name.toStdString());
    return found->second;
}

// The trip to pixels and back drops any part of a pixel, so a later Box call can differ slightly
// from what was passed to Move.
float MemoryGeometry::Kept(float twips) const {
    if (!font_)
        return twips;
    const int pixels = platform::PixelsFromTwips(static_cast<int32_t>(std::lround(twips)));
    return static_cast<float>(platform::TwipsFromPixels(pixels));
}

MemoryGeometry SnapshotOf(QWidget& window) {
    MemoryGeometry memory(window.font());
    ui::WidgetGeometry widgets(window);
    memory.clientWidth = widgets.ClientWidth();
    memory.clientHeight = widgets.ClientHeight();
    memory.valuesTable = widgets.GraphShowsValuesTable();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Widgets without a name cannot be looked up, and for a repeated name the first one found
        // is kept.
        if (name.isEmpty() || memory.controls.count(name))
            continue;
        MemoryGeometry::Control& c = memory[name];
        c.box = widgets.Box(name);
        // isHidden() rather than isVisible(), so that controls still count as shown while the
        // window itself is not on screen.
        c.shown = !widget->isHidden();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            c.caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            c.caption = label->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            c.caption = frame->title();
        if (qobject_cast<QComboBox*>(widget))
            c.entries = widgets.Entries(name);
        if (auto* toolbar = qobject_cast<ui::ToolBar*>(widget))
            c.buttons = toolbar->Count();
        // A partially checked box counts as unchecked. This test stands apart from the caption
        // chain because a check box is also a button and has both.
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            c.checked = box->checkState() == Qt::Checked;
    }
    return memory;
}

} // namespace main_tests
