#pragma once

#include <QPalette>

class QWidget;

namespace ui {

// The colours of a value field by the desktop's palette: open for editing it
// has the window's background and the given text colour (the window text in
// the setup view, the button text in the start dialog), shown only the button
// face and the grey text.
void SetFieldLook(QWidget& field, bool editable, QPalette::ColorRole editableText = QPalette::Text);

// A frame whose title stands on its border line, as the layouts' margins expect.
void SetTitledFrameLook(QWidget& frame);

} // namespace ui
