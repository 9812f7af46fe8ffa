// The search count box and its spin: how many loggers a search waits for.
#include "ui/main/frmMain.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/Rounding.h"

#include <QLineEdit>
#include <QScrollBar>

namespace ui {
namespace {

constexpr double kMinEntry = 1;
constexpr double kMaxEntry = 10;
constexpr uint8_t kMaxStored = 3;
constexpr int kCaretPosition = 2;

} // namespace

// Entries 4 to 10 are accepted but stored as 3; the box then shows what is stored.
void frmMain::txtLoggerCounter_Change() {
    const QString text = txtLoggerCounter->text().trimmed();
    if (text.isEmpty())
        return;
    bool numeric = false;
    const double value = LocaleService::Current().toDouble(text, &numeric);
    if (!numeric || value < kMinEntry || value > kMaxEntry) {
        txtLoggerCounter->setText(QString::number(modGlobal.SearchCount));
    } else {
        modGlobal.SearchCount = std::min(static_cast<uint8_t>(RoundHalfToEven(value)), kMaxStored);
        vsbLoggerCounter->setValue(modGlobal.SearchCount);
        const QString stored = QString::number(modGlobal.SearchCount);
        if (txtLoggerCounter->text() != stored)
            txtLoggerCounter->setText(stored);
    }
    txtLoggerCounter->setCursorPosition(std::min<int>(kCaretPosition, static_cast<int>(txtLoggerCounter->text().size())));
}

void frmMain::vsbLoggerCounter_Change() {
    txtLoggerCounter->setText(QString::number(vsbLoggerCounter->value()));
}

// A vertical scroll bar's up arrow lowers its value; the spin's raises it.
void frmMain::vsbLoggerCounter_ActionTriggered(int action) {
    if (action == QAbstractSlider::SliderSingleStepSub)
        vsbLoggerCounter->setSliderPosition(std::min(vsbLoggerCounter->value() + 1, vsbLoggerCounter->maximum()));
    else if (action == QAbstractSlider::SliderSingleStepAdd)
        vsbLoggerCounter->setSliderPosition(std::max(vsbLoggerCounter->value() - 1, vsbLoggerCounter->minimum()));
}

void frmMain::txtLoggerCounter_GotFocus() {
    txtLoggerCounter->selectAll();
}

void frmMain::txtLoggerCounter_LostFocus() {
    if (txtLoggerCounter->text().trimmed().isEmpty())
        txtLoggerCounter->setText(QString::number(modGlobal.SearchCount));
}

} // namespace ui
