#pragma once

class QWidget;

namespace ui {

// The colours of a value field of the setup view by the desktop's palette:
// open for editing it has the window's background and text colours, shown
// only the button face and the grey text.
void SetFieldLook(QWidget& field, bool editable);

} // namespace ui
