/*
 * Translates Qt mouse and drop events into the numbers and file names the control's events carry.
 * TagElement marks a widget and routes its events to the filter, where TagOf recovers array and
 * index. ClickTracker needs to see both presses and releases, as it keeps the pressed element
 * between calls.
 */
#include "RowInput.h"

#include "platform/Twips.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace kertix {
namespace {

constexpr char kArrayProperty[] = "kertixArray";
constexpr char kIndexProperty[] = "kertixIndex";

int16_t ButtonsOf(Qt::MouseButtons buttons) {
    // The values add up: left and right held together give 3, and other buttons count as 0.
    return static_cast<int16_t>((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                                (buttons & Qt::MiddleButton ? 4 : 0));
}

} // namespace

std::optional<MouseAction> MouseActionOf(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        return MouseAction::Down;
    case QEvent::MouseMove:
        return MouseAction::Move;
    case QEvent::MouseButtonRelease:
        return MouseAction::Up;
    default:
        return std::nullopt;
    }
}

MouseArgs MouseArgsOf(const QMouseEvent& event) {
    // Down and up name the button that acts; a move names those held.
    const int16_t button = event.type() == QEvent::MouseMove ? ButtonsOf(event.buttons()) : ButtonsOf(event.button());
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const auto shift = static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                            (modifiers & Qt::ControlModifier ? 2 : 0) |
                                            (modifiers & Qt::AltModifier ? 4 : 0));
    const QPoint position = event.position().toPoint();
    return {button, shift, static_cast<float>(platform::TwipsFromPixels(position.x())),
            static_cast<float>(platform::TwipsFromPixels(position.y()))};
}

QStringList DroppedFileNames(const QMimeData* data) {
    QStringList names;
    // Missing data counts as a drop without files.
    if (!data)
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            names.append(url.toLocalFile());
    return names;
}

void AcceptFileDrag(QDragEnterEvent& event) {
    if (!DroppedFileNames(event.mimeData()).isEmpty())
        event.acceptProposedAction();
}

QStringList TakeDroppedFiles(QDropEvent& event) {
    const QStringList names = DroppedFileNames(event.mimeData());
    // A drop without local files is left unaccepted.
    if (!names.isEmpty())
        event.acceptProposedAction();
    return names;
}

bool ClickTracker::IsClick(QWidget* element, const QEvent& event) {
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton)
        return false;
    if (event.type() == QEvent::MouseButtonPress) {
        pressed_ = element;
        return false;
    }
    // Qt sends the release to the pressed widget even when the pointer has left it, hence the test
    // against its rectangle.
    const bool click = pressed_ == element && element->rect().contains(mouse.position().toPoint());
    // Cleared whether or not it was a click. The second press of a double click arrives as another
    // event type, so its release finds nothing pressed and a double click counts as one click.
    pressed_ = nullptr;
    return click;
}

void TagElement(QWidget* widget, QObject* filter, size_t array, int16_t index) {
    widget->setProperty(kArrayProperty, static_cast<qulonglong>(array));
    widget->setProperty(kIndexProperty, index);
    // Without tracking, moves would arrive only while a button is held.
    widget->setMouseTracking(true);
    widget->installEventFilter(filter);
}

std::optional<ElementTag> TagOf(const QObject* widget) {
    const QVariant array = widget->property(kArrayProperty);
    // A widget that TagElement never marked has no such property. The index needs no test of its
    // own, since both are set together.
    if (!array.isValid())
        return std::nullopt;
    return ElementTag{static_cast<size_t>(array.toULongLong()),
                      static_cast<int16_t>(widget->property(kIndexProperty).toInt())};
}

} // namespace kertix
