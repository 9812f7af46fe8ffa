#pragma once

#include <QEvent>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <optional>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QMouseEvent;
class QWidget;

// The user's actions on row elements as the forms runtime reported them.
namespace kertix {

enum class MouseAction { Down, Move, Up };

// Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y in
// twips from the element's own top left.
struct MouseArgs {
    int16_t button;
    int16_t shift;
    float x;
    float y;
};

std::optional<MouseAction> MouseActionOf(const QEvent& event);
MouseArgs MouseArgsOf(const QMouseEvent& event);

// The file names of a drop: its local-file URLs as paths, in order; other URLs
// and text are none.
QStringList DroppedFileNames(const QMimeData* data);
// A drag that carries file names is accepted; the drop gives them, empty when it carries none.
void AcceptFileDrag(QDragEnterEvent& event);
QStringList TakeDroppedFiles(QDropEvent& event);

// A left press and release over the same element is its click.
class ClickTracker {
public:
    bool IsClick(QWidget* element, const QEvent& event);

private:
    QPointer<QWidget> pressed_;
};

// Marks a widget as element index of array, for the control's event filter.
void TagElement(QWidget* widget, QObject* filter, size_t array, int16_t index);
struct ElementTag {
    size_t array;
    int16_t index;
};
std::optional<ElementTag> TagOf(const QObject* widget);

} // namespace kertix
