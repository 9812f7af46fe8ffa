// The captions and texts of the main window, written once while it loads.
#include "frmMain.h"

#include "CaptionTexts.h"
#include "HostedControl.h"
#include "SystemMenu.h"
#include "TwipsGeometry.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "resources/ProgramVersion.h"
#include "resources/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kCaptionsPosition = 47;
constexpr int32_t kHandOverMarker = 3;
// Twips left of and above the parent's client area, so nothing placed there is drawn.
constexpr float kOutOfSight = -100;

constexpr int32_t kHeadID = 0x68030006;
constexpr int32_t kHeadName = 0x68030005;
constexpr int32_t kHeadType = 0x68030004;

const QString kLineBreak = u"\r\n"_s;

// A text of the window: a missing one is an error, which ends the program.
QString Text(int32_t germanId) {
    // The ids in this code count from 100, and the language base takes the place of that 100: with
    // a base of 100, id 132 is looked up as 132; a base of 2100 would give 2132.
    const std::optional<QString> text = resources::FindStringTableEntry(modGlobal.LanguageBase + germanId - 100);
    if (!text)
        throw RuntimeError(ErrorNumber::InvalidCall,
                           QStringLiteral("Resource with identifier %1 not found").arg(germanId).toUtf8().constData());
    return *text;
}

// One button of a toolbar table. The index addresses the toolbar button and also its twin in the
// hot key array, so both must use the same numbering; caption and toolTip are ids for Text().
struct ToolbarButton {
    int index;
    int picture;
    int32_t caption;
    int32_t toolTip; // 0: none
};

// The picture is the 1-based place in imlBilder, here one less than the index: button 2 shows
// picture 1, exit. CaptionMainToolbar does not read the tool tip column.
constexpr ToolbarButton kMainButtons[] = {{2, 1, 111, 0},  {3, 2, 112, 0},  {4, 3, 133, 0},
                                          {5, 4, 213, 0},  {6, 5, 135, 0},  {7, 6, 136, 0},
                                          {8, 7, 137, 0},  {9, 8, 250, 0},  {10, 9, 273, 0}};
// Both toolbars share imlBilder, so the pictures go on at 10, where the main toolbar's end at 9.
constexpr ToolbarButton kLoggerButtons[] = {{1, 10, 170, 270}, {2, 11, 164, 271}, {3, 12, 165, 272}, {4, 13, 132, 293}};
constexpr int kStartAllButton = 3;
constexpr int kRemoveAllButton = 4;

// The transport types in ComType order.
constexpr int32_t kComTypeTexts[] = {350, 351, 265, 400, 408};
// The zoom-table entries the type list offers: TEMP, SOLKA, VOLT, RAVUN, PULSE.
constexpr size_t kZoomEntries[] = {0, 1, 5, 8, 11};

// Moves the button away instead of hiding it: Qt ignores the mnemonic of a hidden button, and
// KeyRoles presses only a visible one. Without a size and outside the parent it still counts as
// visible.
void HideTwin(QPushButton& twin) {
    MoveTwips(twin, kOutOfSight, kOutOfSight, 0, 0);
    twin.lower();
}

} // namespace

void frmMain::LoadCaptions() {
    TrapFatal(kCaptionsPosition, [this] {
        AddSystemMenuSeparator(*this);
        AddSystemMenuItem(*this, Text(101) + u' ' +
                                     resources::VersionPart(resources::ProgramMajor(), resources::ProgramRevision()));
        Fill_cboLoggerIDtoClear();
        setWindowTitle(modGlobal.AppTitle);
        CaptionMainToolbar();
        CaptionStartView();
        CaptionLoggerView();
        CaptionLoggerToolbar();
        fraGrafik->setTitle(QString());
        mnuDelete->setText(Text(132));
        mnuCharge->setText(Text(363));
        fraTabelle->setTitle(QString());
        fraParameter->setTitle(QString());
        CaptionSetupView();
        // Id 3 is taken as it stands, without the language base that Text() would add. The hidden
        // button only carries the text.
        cmdReadData->setText(resources::StringTableEntry(kHandOverMarker));
        cmdReadData->hide();
        // Stands last, so the layout runs once the captions are set and the labels have their
        // sizes.
        Form_Resize();
    });
}

void frmMain::CaptionMainToolbar() {
    tlbButtons->SetImageList(&imlBilder);
    tlbButtons->SetDisabledImageList(&imlBilder);
    tlbButtons->SetHotImageList(&imlBilder);
    for (const ToolbarButton& button : kMainButtons) {
        const QString caption = Text(button.caption);
        tlbButtons->SetImage(button.index, button.picture);
        tlbButtons->SetCaption(button.index, caption);
        QPushButton& twin = *cmdHotKey[static_cast<size_t>(button.index)];
        twin.setText(caption);
        // Escape presses the twin of the exit button. This works although the twin is out of
        // sight, because HideTwin leaves it visible to Qt.
        if (button.index == 2)
            keyRoles_->SetCancel(&twin);
        HideTwin(twin);
    }
}

void frmMain::CaptionStartView() {
    fraMain->setTitle(QString());
    const QString none;
    const QString paragraph = kLineBreak + kLineBreak;
    // Entry i belongs to lblInfo[i]: the string ids whose texts make up the label, and what joins
    // them. The separators are references, so the strings they name must outlive this table.
    const struct {
        std::vector<int32_t> ids;
        const QString& separator;
    } labels[] = {{{138}, none},
                  {{901, 903, 905, 911, 913}, paragraph},
                  {{902, 904, 906, 912, 914}, paragraph},
                  {{139, 140, 141, 142, 143, 144}, kLineBreak},
                  {{155}, none},
                  {{156}, none},
                  {{157}, none}};
    // The loop runs over the labels and not over the table, so a label added to lblInfo needs an
    // entry above, or the index runs past the table's end.
    for (size_t i = 0; i < lblInfo.size(); ++i) {
        lblInfo[i]->setText(ComposedLabel(labels[i].ids, labels[i].separator, Text));
        lblInfo[i]->adjustSize();
    }
}

void frmMain::CaptionLoggerView() {
    fraLogger->setTitle(QString());
    lgwLogger->Let(kHeadID, {Text(158)});
    lgwLogger->Let(kHeadName, {Text(159)});
    lgwLogger->Let(kHeadType, {Text(160)});
    lblSearchLogger_0->setText(Text(171));
    lblSearchLogger_0->adjustSize();
    lblSearchCount->setText(Text(163));
    lblSearchCount->adjustSize();
}

void frmMain::CaptionLoggerToolbar() {
    tlbLoggerButtons->SetImageList(&imlBilder);
    tlbLoggerButtons->SetDisabledImageList(&imlBilder);
    tlbLoggerButtons->SetHotImageList(&imlBilder);
    for (const ToolbarButton& button : kLoggerButtons) {
        tlbLoggerButtons->SetImage(button.index, button.picture);
        tlbLoggerButtons->SetCaption(button.index, Text(button.caption));
        tlbLoggerButtons->SetToolTip(button.index, Text(button.toolTip));
    }
    // Starting all loggers of one type is not offered.
    tlbLoggerButtons->SetButtonVisible(kStartAllButton, false);
    cmdHotKeyLogger[kStartAllButton]->setVisible(false);
    tlbLoggerButtons->SetButtonVisible(kRemoveAllButton, true);
    // Asks isHidden() and not isVisible(), because a button in a window that is not shown yet is
    // never visible, even when it has not been hidden itself.
    cmdHotKeyLogger[kRemoveAllButton]->setVisible(!tlbLoggerButtons->Button(kRemoveAllButton).isHidden());
    // A second pass, since it reads back the captions that the first one gave the buttons. The
    // twin of the start-all button was hidden above and needs neither text nor place.
    for (const ToolbarButton& button : kLoggerButtons) {
        if (button.index == kStartAllButton)
            continue;
        QPushButton& twin = *cmdHotKeyLogger[static_cast<size_t>(button.index)];
        twin.setText(tlbLoggerButtons->Button(button.index).text());
        HideTwin(twin);
    }
}

void frmMain::CaptionSetupView() {
    fraGraphTable->setTitle(Text(918));
    chkGraphTable->setText(Text(919));
    fraComType->setTitle(Text(224));
    // Filling clears both combo boxes, so a selection made in them before this call would be lost.
    FillComLists();
    SelectStoredTransport();
    lblComPort->setText(Text(9111));
    lblComPort->adjustSize();
    fraLoggerIDtoClear->setTitle(Text(225));
    lblLoggerType->setText(Text(160));
    lblLoggerType->adjustSize();
    cmdClear->setText(Text(132));
    lblLoggerIDtoClear->setText(Text(226));
    fraLoggerScaleValue->setTitle(Text(323));
    FillLoggerTypes();
    SetScaleValueEditMode(false);
    lblProzent->setText(Text(251));
    lblProzent->adjustSize();
    cmdScaleValueOk->setText(Text(320));
    cmdScaleValueCancel->setText(Text(116));
    fraSavePath->setTitle(Text(329));
    lblSavePath->setText(Text(331));
    lblSavePath->adjustSize();
    txtSavePath->setText(modGlobal.AppMVLPath);
    // The path is shown for reading and copying; typing cannot change it.
    txtSavePath->setReadOnly(true);
    cmdSavePath->setText(Text(330));
    lblSavePathInfo->setText(Text(333));
    fraTreshold->setTitle(Text(336));
    chkTreshold->setText(Text(337));
    chkTreshold->setCheckState(modGlobal.Threshold.Visible ? Qt::Checked : Qt::Unchecked);
    for (const auto& [label, id] : {std::pair{lblMax, 343}, std::pair{lblMiddle, 342}, std::pair{lblMin, 341}}) {
        label->setText(Text(id));
        label->adjustSize();
    }
    txtMax->setText(TwoDecimals(modGlobal.Threshold.MaxValue));
    txtMiddle->setText(TwoDecimals(modGlobal.Threshold.MiddleValue));
    txtMin->setText(TwoDecimals(modGlobal.Threshold.MinValue));
    cmdTresholdOk->setText(Text(320));
    cmdTresholdCancel->setText(Text(116));
    cmdTresholdCancel_Click();
}

// The ports are the machine's serial devices (entry k is port k + 1) and the
// device the settings name when it is none of them; the types are ComType's.
void frmMain::FillComLists() {
    cboComPort->clear();
    const QStringList devices = parts_.SerialDevices();
    cboComPort->addItems(devices);
    const QString stored = mscComm().DevicePath();
    // The stored device is added with its path as item data too, while the found devices carry
    // text only. With two devices found and a stored path that is neither, it becomes the third
    // entry; an empty path adds nothing.
    if (!stored.isEmpty() && !devices.contains(stored))
        cboComPort->addItem(stored, stored);
    cboComType->clear();
    for (const int32_t id : kComTypeTexts)
        cboComType->addItem(Text(id));
}

void frmMain::FillLoggerTypes() {
    cboLoggerType->clear();
    // A shorter table just gives fewer entries: with six zoom entries only 0, 1 and 5 are offered.
    // The row in the list is not the table index: in a full list row 3 is table entry 8.
    for (const size_t entry : kZoomEntries)
        if (entry < modGlobal.ZoomTable.size())
            cboLoggerType->addItem(modGlobal.ZoomTable[entry].Name);
    // A table that is not empty has an entry 0, which is the first one offered, so row 0 exists
    // here.
    if (!modGlobal.ZoomTable.empty())
        cboLoggerType->setCurrentIndex(0);
}

} // namespace ui
