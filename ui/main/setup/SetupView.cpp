// The setup view's data folder, graph table, memory dumps and transport lists.
#include "ui/main/frmMain.h"

#include "DumpFiles.h"

#include "comm/clsCom.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "core/WindowFunctions.h"
#include "platform/MessageBox.h"
#include "ui/main/FieldLook.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/HostedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
namespace {

constexpr int32_t kChooseFolderTitle = 332;
constexpr int32_t kRemoveQuestion = 227;
constexpr int32_t kNotDeleted = 9114;
constexpr int32_t kIrDAType = static_cast<int32_t>(ComType::ComTypeIrDASocket);

// The transport as the settings name it: a set device path overrides the port number.
struct PortChoice {
    uint8_t number;
    QString devicePath;
};

PortChoice CurrentPortChoice() {
    return {modGlobal.ComSettings.Number, mscComm().DevicePath()};
}

void SetPortChoice(const PortChoice& choice) {
    modGlobal.ComSettings.Number = choice.number;
    mscComm().SetDevicePath(choice.devicePath);
}

} // namespace

void frmMain::ConnectSetupView() {
    // The frames' titles stand on their border line, as the layout's margins expect.
    for (QGroupBox* frame :
         {fraComType, fraLoggerIDtoClear, fraLoggerScaleValue, fraSavePath, fraTreshold, fraGraphTable})
        SetTitledFrameLook(*frame);
    connect(cmdSavePath, &QPushButton::clicked, this, [this] { Guarded([this] { cmdSavePath_Click(); }); });
    connect(chkGraphTable, &QCheckBox::stateChanged, this,
            [this] { Guarded([this] { chkGraphTable_Click(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { Guarded([this] { cmdClear_Click(); }); });
    // A pick by the user; a selection from code runs no handler by itself.
    connect(cboComPort, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { cboComPort_Click(index); }); });
    connect(cboComType, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { cboComType_Click(index); }); });
    ConnectZoomFrame();
    ConnectThresholdFrame();
}

void frmMain::cmdSavePath_Click() {
    const QString folder = BrowseForFolder(this, modGlobal.AppMVLPath, LangText(kChooseFolderTitle));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    modGlobal.AppMVLPath = folder;
    txtSavePath->setText(folder);
}

void frmMain::chkGraphTable_Click() {
    vkgGrafik->Let(GraphMember::hasLoggerValuesTable, {chkGraphTable->checkState() != Qt::Unchecked});
}

void frmMain::Fill_cboLoggerIDtoClear() {
    cboLoggerIDtoClear->clear();
    for (const DumpFile& dump : ListDumpFiles(modGlobal.AppTempPath))
        cboLoggerIDtoClear->addItem(dump.id, dump.path);
    cboLoggerIDtoClear->setCurrentIndex(-1);
    const bool any = cboLoggerIDtoClear->count() > 0;
    cboLoggerIDtoClear->setEnabled(any);
    cmdClear->setEnabled(any);
}

void frmMain::cmdClear_Click() {
    // Without a chosen entry there is nothing to remove.
    const int entry = cboLoggerIDtoClear->currentIndex();
    if (entry < 0)
        return;
    const int32_t style = platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Exclamation |
                          platform::MsgBoxStyle::DefaultButton2;
    if (platform::ShowMessageBox(LangText(kRemoveQuestion), style, modGlobal.AppTitle) !=
        platform::MsgBoxResult::Yes)
        return;
    // The entry's own file: on a case-sensitive file system the ID alone may name another.
    const QString path = cboLoggerIDtoClear->itemData(entry).toString();
    if (const std::optional<QString> reason = DeleteDumpFile(path))
        platform::ShowMessageBox(LangText(kNotDeleted).arg(path, *reason), platform::MsgBoxStyle::Exclamation,
                                 modGlobal.AppTitle);
    Fill_cboLoggerIDtoClear();
    if (cboLoggerIDtoClear->count() > 0)
        cboLoggerIDtoClear->setCurrentIndex(0);
}

// The lists show the stored choice; no port is tested at start.
void frmMain::SelectStoredTransport() {
    const int32_t type = modGlobal.ComSettings.Type;
    cboComType->setCurrentIndex(type >= 0 && type < cboComType->count() ? type : -1);
    const PortChoice stored = CurrentPortChoice();
    cboComPort->setCurrentIndex(PortEntryOf(stored.number, stored.devicePath));
    cboComPort->setEnabled(type != kIrDAType);
}

// The entry of a device path, else of a port number; -1 when the list has none.
int frmMain::PortEntryOf(uint8_t number, const QString& devicePath) const {
    if (!devicePath.isEmpty()) {
        const int entry = cboComPort->findData(devicePath);
        return entry >= 0 ? entry : cboComPort->findText(devicePath);
    }
    const int entry = number - 1;
    return entry >= 0 && entry < cboComPort->count() && !cboComPort->itemData(entry).isValid() ? entry : -1;
}

void frmMain::cboComPort_Click(int index) {
    const PortChoice old = CurrentPortChoice();
    const QVariant path = cboComPort->itemData(index);
    if (path.isValid())
        mscComm().SetDevicePath(path.toString());
    else
        SetPortChoice({static_cast<uint8_t>(index + 1), QString()});
    clsCom com;
    if (!com.ComOpen()) {
        SetPortChoice(old);
        const int oldEntry = PortEntryOf(old.number, old.devicePath);
        if (oldEntry != cboComPort->currentIndex()) {
            cboComPort->setCurrentIndex(oldEntry);
            // Selecting the old entry is a choice of its own, tested once more.
            if (oldEntry >= 0)
                cboComPort_Click(oldEntry);
        }
    }
    com.ComClose();
}

void frmMain::cboComType_Click(int index) {
    modGlobal.ComSettings.Type = index;
    cboComPort->setEnabled(index != kIrDAType);
}

// While a value is open the view cannot be left and the other settings rest.
void frmMain::LockForEditMode(bool EditMode) {
    fraComType->setEnabled(!EditMode);
    cboLoggerType->setEnabled(!EditMode);
    tlbButtons->setEnabled(!EditMode);
    fraLoggerIDtoClear->setEnabled(!EditMode);
    if (EditMode) {
        cboLoggerIDtoClear->setEnabled(false);
        cmdClear->setEnabled(false);
    } else {
        Fill_cboLoggerIDtoClear();
    }
    fraSavePath->setEnabled(!EditMode);
    txtSavePath->setEnabled(!EditMode);
    cmdSavePath->setEnabled(!EditMode);
    for (QPushButton* twin : cmdHotKey)
        if (twin)
            twin->setEnabled(!EditMode);
}

} // namespace ui
