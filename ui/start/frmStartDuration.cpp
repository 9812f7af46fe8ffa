// The measuring-duration box of a vibration logger: a typed text is read as a
// regional number and kept inside its bounds and the sampling interval;
// leaving the box, a text that is no number and the arrows write the stored
// value in whole seconds.
#include "frmStartControls.h"

#include "FocusLeaving.h"
#include "StartTimeRules.h"
#include "UpDown.h"

#include "data/NumberFormat.h"
#include "ui/main/EventHook.h"
#include "ui/main/LocaleNumbers.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

void frmStart::ConnectDuration() {
    const Controls& c = C();
    const auto guarded = [this](auto handler) { return [this, handler] { Guard(handler); }; };
    QObject::connect(c.txtMeasuringLength, &QLineEdit::textChanged, window_,
                     guarded([this] { txtMeasuringLength_Change(); }));
    EventHook::Install(*c.txtMeasuringLength, [leave = guarded([this] { txtMeasuringLength_LostFocus(); })](
                                                  QEvent& event) {
        if (FocusLeftForAnotherControl(event))
            leave();
        return false;
    });
    QObject::connect(c.udMeasuringLength, &UpDown::UpClick, window_, guarded([this] { udMeasuringLength_Click(1); }));
    QObject::connect(c.udMeasuringLength, &UpDown::DownClick, window_,
                     guarded([this] { udMeasuringLength_Click(-1); }));
}

int frmStart::IntervalSeconds() {
    return start_rules::IntervalSeconds(C().dtpRangeInterval->time());
}

void frmStart::FillDuration(const start_duration::DurationTable& table) {
    Duration_ = table;
    C().txtMeasuringLength->setText(NumberFormat(u"0"_s)(table.Value));
}

// The text is left as typed unless the interval cut it.
void frmStart::txtMeasuringLength_Change() {
    if (!Duration_)
        return;
    if (const std::optional<double> number = LocaleNumber(C().txtMeasuringLength->text())) {
        if (start_duration::Typed(*Duration_, *number, IntervalSeconds()))
            RewriteDuration(true);
    } else {
        RewriteDuration(true);
    }
}

void frmStart::txtMeasuringLength_LostFocus() {
    if (Duration_)
        RewriteDuration(false);
}

void frmStart::udMeasuringLength_Click(int direction) {
    if (!Duration_)
        return;
    start_duration::Stepped(*Duration_, direction, IntervalSeconds());
    RewriteDuration(true);
}

// A shortened interval never leaves a longer duration behind to be sent.
void frmStart::CapDurationToInterval() {
    if (Duration_ && start_duration::CappedToInterval(*Duration_, IntervalSeconds()))
        RewriteDuration(false);
}

// The new text runs the change rule again before this returns.
void frmStart::RewriteDuration(bool keepCaret) {
    QLineEdit& text = *C().txtMeasuringLength;
    const int caret = std::max(0, text.cursorPosition() - 1);
    text.setText(NumberFormat(u"0"_s)(Duration_->Value));
    if (keepCaret)
        text.setCursorPosition(caret);
}

void frmStart::LeaveFocusedDurationBox() {
    if (window_->focusWidget() == C().txtMeasuringLength)
        txtMeasuringLength_LostFocus();
}

} // namespace ui
