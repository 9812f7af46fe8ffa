/*
 * Answers the layouts' questions in twips by finding a child widget by its object name at each
 * call and reading or changing it directly. Control does the lookup and ControlAs also checks the
 * class; both throw std::invalid_argument on failure, so a misspelt name stops the layout instead
 * of being passed over. No widget or size is cached here, so a read after a move sees the geometry
 * the widget then has.
 */
#include "WidgetGeometry.h"

#include "GraphMembers.h"
#include "ToolBar.h"
#include "TwipsGeometry.h"

#include "platform/Twips.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/TextMeasure.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <QScreen>

#include <cmath>
#include <stdexcept>

namespace ui {
namespace {

float Twips(int pixels) {
    return static_cast<float>(platform::TwipsFromPixels(pixels));
}

} // namespace

float WidgetGeometry::ClientWidth() const {
    return static_cast<float>(platform::TwipsFromPixels(window_.width()));
}

float WidgetGeometry::ClientHeight() const {
    return static_cast<float>(platform::TwipsFromPixels(window_.height()));
}

// The position is relative to the widget's parent, unlike AvailableArea, which is in screen
// coordinates.
TwipsBox WidgetGeometry::Box(const QString& control) const {
    const QWidget& widget = Control(control);
    return {LeftTwips(widget), TopTwips(widget), WidthTwips(widget), HeightTwips(widget)};
}

void WidgetGeometry::Move(const QString& control, float left, float top) {
    MoveTwips(Control(control), left, top);
}

void WidgetGeometry::Move(const QString& control, const TwipsBox& box) {
    MoveTwips(Control(control), box.left, box.top, box.width, box.height);
}

float WidgetGeometry::TextWidth(const QString& text) const {
    return platform::MeasureTextTwips(window_.font(), text).width;
}

float WidgetGeometry::TextHeight(const QString& text) const {
    return platform::MeasureTextTwips(window_.font(), text).height;
}

// Tries buttons (check boxes among them), labels and group boxes in turn. The text comes back as
// the widget stores it, with the ampersand of an access key.
QString WidgetGeometry::Caption(const QString& control) const {
    QWidget& widget = Control(control);
    if (const auto* button = qobject_cast<QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<QLabel*>(&widget))
        return label->text();
    if (const auto* frame = qobject_cast<QGroupBox*>(&widget))
        return frame->title();
    throw std::invalid_argument("no caption: " + control.toStdString());
}

QStringList WidgetGeometry::Entries(const QString& list) const {
    const auto& box = ControlAs<QComboBox>(list);
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// Reads the control's own flag: a control inside a hidden container still counts as shown, which
// isVisible would deny.
bool WidgetGeometry::Shown(const QString& control) const {
    return !Control(control).isHidden();
}

void WidgetGeometry::Show(const QString& control) {
    Control(control).setHidden(false);
}

void WidgetGeometry::Hide(const QString& control) {
    Control(control).setHidden(true);
}

int WidgetGeometry::ButtonCount(const QString& toolbar) const {
    return ControlAs<ToolBar>(toolbar).Count();
}

// A change of state emits the check box's signals, so connected handlers run as they do for a
// click.
void WidgetGeometry::SetChecked(const QString& checkBox, bool checked) {
    ControlAs<QCheckBox>(checkBox).setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The graph is asked by member id through its dispatch interface. If the call writes no result,
// the empty variant reads as False.
bool WidgetGeometry::GraphShowsValuesTable() const {
    QVariant shown;
    platform::DispatchOf(&Control(QStringLiteral("vkgGrafik")))
        ->Invoke(GraphMember::hasLoggerValuesTable, platform::Access::Get, QVariantList(), &shown);
    return shown.toBool();
}

bool WidgetGeometry::Minimized() const {
    return window_.isMinimized();
}

// Without a screen the null rectangle gives a box of zeros.
TwipsBox WidgetGeometry::AvailableArea() const {
    const QScreen* screen = window_.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    return {Twips(area.x()), Twips(area.y()), Twips(area.width()), Twips(area.height())};
}

// QRect's right and bottom lie one pixel inside the real edge, but in both rectangles, so the
// difference holds. A frame at 100, 816 wide, around a client at 108, 800 wide, gives 8 on the
// left and 915 - 907 = 8 on the right.
TwipsMargins WidgetGeometry::FrameMargins() const {
    const QRect frame = window_.frameGeometry();
    const QRect client = window_.geometry();
    return {Twips(client.left() - frame.left()), Twips(client.top() - frame.top()),
            Twips(frame.right() - client.right()), Twips(frame.bottom() - client.bottom())};
}

// setGeometry places the client area and the frame lies outside it, so a caller that wants the
// whole window on the screen must allow for FrameMargins.
void WidgetGeometry::PlaceClientArea(const TwipsBox& client) {
    window_.setGeometry(platform::PixelsFromTwips(static_cast<int32_t>(std::lround(client.left))),
                        platform::PixelsFromTwips(static_cast<int32_t>(std::lround(client.top))),
                        platform::PixelsFromTwips(static_cast<int32_t>(std::lround(client.width))),
                        platform::PixelsFromTwips(static_cast<int32_t>(std::lround(client.height))));
}

// Searches the window's whole tree of children, so a name must be unique across its containers.
// The window itself is never found.
QWidget& WidgetGeometry::Control(const QString& name) const {
    auto* widget = window_.findChild<QWidget*>(name);
    if (!widget)
        throw std::invalid_argument("no control " + name.toStdString());
    return *widget;
}

// The cast relies on Qt's meta objects, so T must be a class with Q_OBJECT, as ToolBar is.
template <class T> T& WidgetGeometry::ControlAs(const QString& name) const {
    auto* typed = qobject_cast<T*>(&Control(name));
    if (!typed)
        throw std::invalid_argument("control of another kind: " + name.toStdString());
    return *typed;
}

} // namespace ui
