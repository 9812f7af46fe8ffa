// Mouse and keys of the extended graph control: the rubber-band zoom, the
// mouse events of the host, the tool-tip and table-follow timers and the stock
// key events.
#include "CVELKVizirOzCtrl.h"

#include "GraphDataSets.h"
#include "GraphModule.h"
#include "LoggerValuesList.h"

#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace graph;

namespace {

// A rubber band must be larger than this both ways to zoom.
constexpr int kSmallestZoomPixels = 10;
constexpr int kDragFrameWidth = 2;
// The table follows less eagerly along long sets.
constexpr int32_t kLongSetPoints = 100;
constexpr int kLongSetFollowMs = 30;
constexpr int kShortSetFollowMs = 10;

// The inner max keeps clamp's lower bound at or below its upper one, as clamp requires: a plot
// whose right is 40 and left 50 yields 50 instead of undefined behaviour.
QPoint ClampedIntoPlot(const QPoint& p, const PlotRectangle& plot) {
    return {std::clamp(p.x(), plot.left, std::max(plot.left, plot.right)),
            std::clamp(p.y(), plot.top, std::max(plot.top, plot.bottom))};
}

// Takes the corners in either order: (120, 80) and (40, 200) give top left (40, 80) and bottom
// right (120, 200). Both corners belong to the rectangle, so its width here is 81.
QRect Normalized(const QPoint& a, const QPoint& b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

void CVELKVizirOzCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    emit MouseActivity();
    // Without sets there is nothing to zoom, so no band starts, though the host still hears of the
    // activity.
    dragging_ = hasSets_;
    dragStart_ = ClampedIntoPlot(event->position().toPoint(), Module().PlotRect);
    dragEnd_ = dragStart_;
    // An empty rectangle is null, so DrawDragFrame paints nothing until the first move gives the
    // band a size.
    dragRect_ = lastDragRect_ = QRect(dragStart_, QSize(0, 0));
}

void CVELKVizirOzCtrl::mouseMoveEvent(QMouseEvent* event) {
    GraphModule& module = Module();
    // Another button or a modifier key ends the rubber band at once.
    if (dragging_ && (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)) {
        // Cleared before the repaint, so that DrawDragFrame leaves the band out; repaint then
        // draws at once instead of waiting for the event loop.
        dragging_ = false;
        Invalidate();
        repaint();
    }
    const QPoint position = event->position().toPoint();
    // Qt can report a move at an unchanged position; that emits nothing and leaves both timers
    // running undisturbed.
    if (position != module.LastMousePos) {
        emit MouseActivity();
        emit MouseMoveEx(position.x(), position.y());
        CheckTableSlot();
        if (hasLoggerValuesTable_ && tableSlot_.lglID > 0) {
            // The lookup cannot fail here: CheckTableSlot has just emptied any slot whose first
            // set is gone. Each new position restarts the timer, so the table follows once the
            // mouse rests for 30 ms, or 10 ms for sets below 100 points.
            const SetRecord* first = FindSet(module, tableSlot_.FirstSetID);
            followTimer_.start(first->Count >= kLongSetPoints ? kLongSetFollowMs : kShortSetFollowMs);
        }
        // OnTipTimer and OnFollowTimer read TipMousePos when they fire, and LockTableValue takes
        // its x from LastMousePos.
        module.LastMousePos = module.TipMousePos = position;
        tipTimer_.start(serveTipsDelay_);
    }
    if (dragging_) {
        dragEnd_ = ClampedIntoPlot(position, module.PlotRect);
        dragRect_ = Normalized(dragStart_, dragEnd_);
        // Only the frame changes: the last drawing stays.
        const QRect changed = lastDragRect_.united(dragRect_).adjusted(-kDragFrameWidth, -kDragFrameWidth,
                                                                       kDragFrameWidth, kDragFrameWidth);
        if (!dragFrameOnly_ && !frame_.isNull())
            dragFrameOnly_ = true;
        // The area joins the old and the new band, so the old frame is erased when the band
        // shrinks.
        update(changed);
        lastDragRect_ = dragRect_;
    }
}

// The second press of a double click is the double click alone: it starts no rubber band.
void CVELKVizirOzCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

// The right button steps back in the zoom history; the left one ends the band and zooms to it when
// it is large enough.
void CVELKVizirOzCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit MouseActivity();
        if (hasSets_)
            ZoomHistoryBack();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    emit MouseActivity();
    // Releases after a double click or after a band that mouseMoveEvent ended stop here.
    if (!dragging_)
        return;
    dragging_ = false;
    const QRect band = Normalized(dragStart_, dragEnd_);
    dragStart_ = band.topLeft();
    dragEnd_ = band.bottomRight();
    // Both sides must exceed the limit: a drag from (100, 100) to (111, 110) spans 11 by 10 pixels
    // and does not zoom.
    const bool zoom = dragEnd_.x() - dragStart_.x() > kSmallestZoomPixels &&
                      dragEnd_.y() - dragStart_.y() > kSmallestZoomPixels;
    if (zoom)
        ZoomToPixels(Module(), dragStart_, dragEnd_, rightAxisUsed_);
    if (autoUpdate_) {
        Invalidate();
    } else {
        // The view shows at the host's next repaint; the frame goes now.
        dragFrameOnly_ = !frame_.isNull();
        update();
    }
}

// Inverting twice would restore the background, so the four strips must not overlap. For a 100 by
// 60 band at (10, 20) the top and bottom strips are 100 by 2 at y 20 and 78, and the side strips
// are 2 by 56 between them.
void CVELKVizirOzCtrl::DrawDragFrame(QPainter& painter) const {
    if (!dragging_ || dragRect_.isNull())
        return;
    // Inverted, so the frame shows on any colour.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    // A pen would widen each rectangle by its outline and make the strips overlap.
    painter.setPen(Qt::NoPen);
    // Difference with white turns each channel c into 255 - c, so 200 becomes 55.
    painter.setBrush(Qt::white);
    const QRect outer = dragRect_;
    const QRect inner = outer.adjusted(kDragFrameWidth, kDragFrameWidth, -kDragFrameWidth, -kDragFrameWidth);
    // A band up to 4 pixels wide or high has no interior left and is inverted whole.
    if (inner.width() <= 0 || inner.height() <= 0) {
        painter.drawRect(outer);
        return;
    }
    painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), kDragFrameWidth));
    painter.drawRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), kDragFrameWidth));
    painter.drawRect(QRect(outer.left(), inner.top(), kDragFrameWidth, inner.height()));
    painter.drawRect(QRect(inner.right() + 1, inner.top(), kDragFrameWidth, inner.height()));
}

// Reports the point under the last recorded position, if the hot point list has one there.
void CVELKVizirOzCtrl::OnTipTimer() {
    const GraphModule& module = Module();
    const QPoint at = module.TipMousePos;
    if (const std::optional<HotPointRecord> hot = module.HotPointList.At(at.x(), at.y()))
        emit MouseOverValue(hot->setID, hot->Index, at.x(), at.y());
}

// Marks the table row of the first set's point in the mouse's pixel column; the height of the
// mouse does not matter.
void CVELKVizirOzCtrl::OnFollowTimer() {
    GraphModule& module = Module();
    const int32_t x = module.TipMousePos.x();
    if (module.SetList.empty() || x < module.PlotRect.left || x > module.PlotRect.right)
        return;
    // The set may have gone since the timer was started, so the slot is checked again before its
    // id is used.
    CheckTableSlot();
    if (tableSlot_.lglID == 0)
        return;
    const std::optional<HotPointRecord> hot = module.HotPointList.InColumn(x, tableSlot_.FirstSetID);
    if (hot && module.ValuesList)
        module.ValuesList->MarkRow(hot->Index);
}

// KeyDown goes out before KeyPress, and a code of 0 suppresses the event concerned.
void CVELKVizirOzCtrl::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (const int16_t code = platform::VirtualKeyOf(event->key(), modifiers & Qt::KeypadModifier))
        emit KeyDown(code, platform::ShiftMaskOf(modifiers));
    if (const int16_t ascii = platform::KeyAsciiOf(event->key(), modifiers, event->text()))
        emit KeyPress(ascii);
}

void CVELKVizirOzCtrl::keyReleaseEvent(QKeyEvent* event) {
    // A held key thus gives repeated KeyDown events but a single KeyUp.
    if (event->isAutoRepeat())
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (const int16_t code = platform::VirtualKeyOf(event->key(), modifiers & Qt::KeypadModifier))
        emit KeyUp(code, platform::ShiftMaskOf(modifiers));
}
