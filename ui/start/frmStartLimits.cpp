// The limit boxes of both threshold frames: a typed text is read as a regional
// number and kept inside the bounds and in order; leaving a box, a text that
// is no number and the arrows write the stored value in the type's pattern.
#include "frmStartControls.h"

#include "FocusLeaving.h"
#include "UpDown.h"

#include "data/NumberFormat.h"
#include "ui/main/EventHook.h"
#include "ui/main/LocaleNumbers.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace ui {

std::vector<frmStart::LimitBox> frmStart::LimitBoxes() {
    const Controls& c = C();
    using namespace start_limits;
    return {{&c.under, kUnder},         {&c.upper, kUpper},         {&c.axleX.under, kUnder},
            {&c.axleX.upper, kUpper},   {&c.axleY.under, kUnderY},  {&c.axleY.upper, kUpperY}};
}

void frmStart::ConnectLimits() {
    for (const LimitBox& box : LimitBoxes()) {
        const auto guarded = [this, box](void (frmStart::*handler)(const LimitBox&)) {
            return [this, box, handler] { Guard([&] { (this->*handler)(box); }); };
        };
        QObject::connect(box.controls->text, &QLineEdit::textChanged, window_, guarded(&frmStart::LimitText_Change));
        EventHook::Install(*box.controls->text, [leave = guarded(&frmStart::LimitText_LostFocus)](QEvent& event) {
            if (FocusLeftForAnotherControl(event))
                leave();
            return false;
        });
        for (const auto& [signal, direction] : {std::pair{&UpDown::UpClick, 1}, std::pair{&UpDown::DownClick, -1}})
            QObject::connect(box.controls->upDown, signal, window_, [this, box, direction = direction] {
                Guard([&] { LimitArrow_Click(box, direction); });
            });
    }
}

void frmStart::FillLimitTables(const start_limits::LimitTables& tables, bool changeRule) {
    Limits_ = tables;
    const NumberFormat pattern(LimitFormat_);
    const Controls& c = C();
    for (const LimitBox& box : {LimitBox{&c.under, start_limits::kUnder}, LimitBox{&c.upper, start_limits::kUpper}}) {
        if (!start_limits::Holds(Limits_, box.input))
            continue;
        const QSignalBlocker held(changeRule ? nullptr : box.controls->text);
        box.controls->text->setText(pattern(Limits_.Value.at(box.input.value)));
    }
}

// The text is left as typed; a text that is no number shows the stored value again.
void frmStart::LimitText_Change(const LimitBox& box) {
    if (!start_limits::Holds(Limits_, box.input))
        return;
    if (const std::optional<double> number = LocaleNumber(box.controls->text->text()))
        start_limits::Typed(Limits_, box.input, *number);
    else
        RewriteLimit(box, true);
}

void frmStart::LimitText_LostFocus(const LimitBox& box) {
    if (start_limits::Holds(Limits_, box.input))
        RewriteLimit(box, false);
}

// A step that ends on a bound shows the bound as well.
void frmStart::LimitArrow_Click(const LimitBox& box, int direction) {
    if (start_limits::Holds(Limits_, box.input) && start_limits::Stepped(Limits_, box.input, direction))
        RewriteLimit(box, false);
}

// The new text runs the change rule again before this returns.
void frmStart::RewriteLimit(const LimitBox& box, bool keepCaret) {
    QLineEdit& text = *box.controls->text;
    const int caret = std::max(0, text.cursorPosition() - 1);
    text.setText(NumberFormat(LimitFormat_)(Limits_.Value[box.input.value]));
    if (keepCaret)
        text.setCursorPosition(caret);
}

void frmStart::LeaveFocusedLimitBox() {
    const QWidget* focused = window_->focusWidget();
    for (const LimitBox& box : LimitBoxes())
        if (box.controls->text == focused)
            LimitText_LostFocus(box);
}

} // namespace ui
