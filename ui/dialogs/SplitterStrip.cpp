/*
 * Turns a left-button drag on the strip into a new navigation column width, which the form applies
 * through MoveSplitter.
 */
#include "SplitterStrip.h"

#include "frmOpen.h"

#include "platform/Twips.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/TwipsGeometry.h"

#include <QComboBox>
#include <QMouseEvent>

namespace ui {

SplitterStrip::SplitterStrip(frmOpen& form) : QLabel(&form), form_(form) {
    setObjectName(QStringLiteral("lblLine"));
    setCursor(Qt::SplitHCursor);
}

void SplitterStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const float x = static_cast<float>(platform::TwipsFromPixels(static_cast<int32_t>(event->position().x())));
    // The event's x counts from the strip's own left edge. With the strip at 2100, the mouse at 50
    // and the list at 100, the width is 2050.
    Guarded(PositionOpenHandler,
            [&] { form_.MoveSplitter(LeftTwips(*this) + x - LeftTwips(*form_.lstDrive)); });
}

} // namespace ui
