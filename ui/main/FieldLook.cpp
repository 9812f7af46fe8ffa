#include "FieldLook.h"

#include <QApplication>
#include <QWidget>

namespace ui {

void SetFieldLook(QWidget& field, bool editable, QPalette::ColorRole editableText) {
    const QPalette desktop = QApplication::palette();
    const QColor background = desktop.color(QPalette::Active, editable ? QPalette::Base : QPalette::Button);
    const QColor text = editable ? desktop.color(QPalette::Active, editableText)
                                 : desktop.color(QPalette::Disabled, QPalette::Text);
    QPalette palette = field.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, text);
    }
    field.setPalette(palette);
}

} // namespace ui
