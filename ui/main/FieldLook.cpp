/*
 * Sets the look of value fields through their palette and of titled frames through a style sheet.
 */
#include "FieldLook.h"

#include <QApplication>
#include <QWidget>

namespace ui {
namespace {

constexpr const char* kTitledFrame =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }";

} // namespace

void SetTitledFrameLook(QWidget& frame) {
    frame.setStyleSheet(QString::fromLatin1(kTitledFrame));
}

void SetFieldLook(QWidget& field, bool editable, QPalette::ColorRole editableText) {
    const QPalette desktop = QApplication::palette();
    // The colours come from fixed groups of the desktop palette, whatever state the field is in.
    const QColor background = desktop.color(QPalette::Active, editable ? QPalette::Base : QPalette::Button);
    const QColor text = editable ? desktop.color(QPalette::Active, editableText)
                                 : desktop.color(QPalette::Disabled, QPalette::Text);
    // Starting from the field's own palette keeps its other roles. Writing the same two colours
    // into all three groups keeps the look unchanged when the window loses focus or the field is
    // disabled.
    QPalette palette = field.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, text);
    }
    field.setPalette(palette);
}

} // namespace ui
