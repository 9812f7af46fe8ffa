// The setup view's zoom frame: the zoom value of a family of logger types.
#include "ui/main/frmMain.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/ZoomTable.h"
#include "platform/MessageBox.h"
#include "ui/main/EventHook.h"
#include "ui/main/FieldLook.h"
#include "ui/main/HandlerGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace ui {
namespace {

constexpr int32_t kEdit = 320;
constexpr int32_t kConfirm = 321;
constexpr int32_t kOnlyNumbers = 311;
constexpr int32_t kZoomRange = 9124;
constexpr int kZoomDigits = 3;
constexpr int32_t kLeastZoom = 1;
constexpr int32_t kMostZoom = 100;

constexpr QChar kEnter = u'\r';
constexpr QChar kBackspace = u'\b';

} // namespace

void frmMain::ConnectZoomFrame() {
    // Three digits are enough for 100, the largest zoom allowed, yet still admit 0 or 150, so
    // cmdScaleValueOk_Click has to check the range itself.
    txtScaleValue->setMaxLength(kZoomDigits);
    // currentIndexChanged also fires when code changes the selection, so the shown zoom follows
    // the family whichever way it was picked; activated would report the user's picks alone.
    connect(cboLoggerType, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { cboLoggerType_Click(); }); });
    connect(cmdScaleValueOk, &QPushButton::clicked, this,
            [this] { Guarded([this] { cmdScaleValueOk_Click(); }); });
    connect(cmdScaleValueCancel, &QPushButton::clicked, this,
            [this] { Guarded([this] { cmdScaleValueCancel_Click(); }); });
    EventHook::Install(*txtScaleValue, [this](QEvent& event) {
        if (event.type() == QEvent::FocusIn) {
            // Returning false leaves the focus event to the box itself; with the whole text
            // selected, a digit typed next replaces the old value.
            txtScaleValue->selectAll();
            return false;
        }
        if (event.type() != QEvent::KeyPress)
            return false;
        // Only characters are filtered: Delete, the arrows and shortcuts act as usual.
        const QString text = static_cast<QKeyEvent&>(event).text();
        if (text.size() != 1)
            return false;
        bool swallowed = false;
        Guarded([&] { swallowed = txtScaleValue_KeyPress(text.front()); });
        return swallowed;
    });
}

void frmMain::cboLoggerType_Click() {
    const int32_t entry = FindZoomIndex(cboLoggerType->currentText(), 0);
    if (entry >= 0)
        txtScaleValue->setText(QString::number(modGlobal.ZoomTable[static_cast<size_t>(entry)].Zoom));
}

// True when the character goes no further.
bool frmMain::txtScaleValue_KeyPress(QChar KeyAscii) {
    if (KeyAscii == kEnter) {
        cmdScaleValueOk_Click();
        return true;
    }
    if (KeyAscii.isDigit() && KeyAscii.unicode() < 128)
        return false;
    return KeyAscii == kBackspace || KeyAscii.isPrint();
}

void frmMain::cmdScaleValueOk_Click() {
    // The button's caption is the mode: with the edit text a click opens the value, with any other
    // text it confirms it. Enter in the box arrives here too. The caption SetScaleValueEditMode
    // sets must therefore keep matching LangText(kEdit).
    if (cmdScaleValueOk->text() == LangText(kEdit)) {
        SetScaleValueEditMode(true);
        return;
    }
    // A value is kept as typed or refused with a word, never rounded or
    // clamped to another number in silence: a pasted "2.5" holds no whole
    // number, and 150 or 0 lie outside the percentages a curve can fill.
    const QString typed = txtScaleValue->text().trimmed();
    // all_of is true for an empty range, so an empty box has to be ruled out first.
    const bool digits = !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) {
        return c.isDigit() && c.unicode() < 128;
    });
    const int32_t percent = digits ? typed.toInt() : 0;
    if (!digits || percent < kLeastZoom || percent > kMostZoom) {
        const QString text =
            digits ? LangText(kZoomRange).arg(kLeastZoom).arg(kMostZoom) : LangText(kOnlyNumbers);
        platform::ShowMessageBox(text, platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
        txtScaleValue->setFocus();
        return;
    }
    SetScaleValueEditMode(false);
    // Edit mode is already closed here; without a matching entry neither the table nor a logger
    // record changes.
    const int32_t entry = FindZoomIndex(cboLoggerType->currentText(), 0);
    if (entry < 0)
        return;
    ZoomEntry& zoom = modGlobal.ZoomTable[static_cast<size_t>(entry)];
    zoom.Zoom = percent;
    const int16_t last = GetLastLoggerIndex();
    for (int16_t i = 0; i <= last; ++i) {
        LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(i)];
        // A family may list several version codes; each logger up to and including the last index
        // whose version is among them takes the new zoom, so the records agree with the table.
        if (std::find(zoom.Codes.begin(), zoom.Codes.end(), record.LoggerVersion) != zoom.Codes.end())
            record.ZoomPercent = zoom.Zoom;
    }
}

void frmMain::cmdScaleValueCancel_Click() {
    // The stored value of the picked family, as a pick shows it.
    cboLoggerType_Click();
    SetScaleValueEditMode(false);
    cmdScaleValueOk->setFocus();
}

void frmMain::SetScaleValueEditMode(bool EditMode) {
    txtScaleValue->setEnabled(EditMode);
    cmdScaleValueCancel->setEnabled(EditMode);
    // The logger type list is locked as well, so the family cannot be switched between opening and
    // confirming a value. Unlocking also refills the list of dumps, which drops its selection.
    LockForEditMode(EditMode);
    if (EditMode) {
        cmdScaleValueOk->setText(LangText(kConfirm));
        keyRoles_->SetDefault(cmdScaleValueOk);
        keyRoles_->SetCancel(cmdScaleValueCancel);
        SetFieldLook(*txtScaleValue, true);
        // A disabled widget takes no focus, so this must follow setEnabled; the focus event then
        // selects the whole text.
        txtScaleValue->setFocus();
    } else {
        cmdScaleValueOk->setText(LangText(kEdit));
        SetFieldLook(*txtScaleValue, false);
        keyRoles_->SetCancel(cmdHotKey[2]);
    }
}

} // namespace ui
