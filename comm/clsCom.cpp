/*
 * Drives the one serial port behind mscComm() from the settings in modGlobal.ComSettings. ComOpen
 * writes its outcome to ComSettings.PortOpen, and PortFailed reads that flag later to decide
 * whether the user still has to be told. Both build their message with OpenFailureText.
 */
#include "clsCom.h"

#include "core/ComSettingsStore.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "platform/MessageBox.h"
#include "platform/SerialPermission.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kOpenPosition = 19;
constexpr int32_t kClosePosition = 20;
constexpr int32_t kPermissionTextId = 9100;

// The port by its device where it has one: on this system a port is a device path.
QString PortName(const platform::SerialPort& port, uint8_t number) {
    const QString device = port.Device();
    return device.isEmpty() ? QString::number(number) : device;
}

QString OpenFailureText(const platform::SerialPort& port, uint8_t number, platform::SerialFailure failure) {
    QString text = LangText(173) + u' ' + PortName(port, number) + u' ' + LangText(174);
    // Only a refused access gets the second line, which names the device and the group that goes
    // with it.
    if (failure == platform::SerialFailure::PermissionDenied)
        text += u"\r\n"_s +
                LangText(kPermissionTextId).arg(port.Device(), platform::SerialDeviceGroup(port.Device()));
    return text;
}

} // namespace

void clsCom::ComSettingsReady() {
    LoadComSettings();
}

void clsCom::ComSettingsSave() {
    SaveComSettings();
}

bool clsCom::ComOpen() {
    return TrapFatal(kOpenPosition, [] {
        ComSettingsRecord& com = modGlobal.ComSettings;
        // Leaves before the port is touched, so PortOpen keeps whatever an earlier call stored.
        if (com.Type == static_cast<int32_t>(ComType::ComTypeIrDASocket))
            return true;
        platform::SerialPort& port = mscComm();
        // A port still open from an earlier call is closed before its number and settings change.
        port.SetPortOpen(false);
        port.SetDTREnable(true);
        port.SetCommPort(com.Number);
        platform::SerialFailure failure = platform::SerialFailure::None;
        try {
            port.SetSettings(com.Settings);
            port.SetPortOpen(true);
        } catch (const platform::SerialPortError& error) {
            failure = error.Failure(); // reported below, as every failure to open
        }
        // The port itself is asked, so an open that fails without throwing also counts as failed;
        // failure is then still None and the message has no permission line.
        com.PortOpen = port.PortOpen();
        if (!com.PortOpen)
            platform::ShowMessageBox(OpenFailureText(port, com.Number, failure),
                                     platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
        return com.PortOpen;
    });
}

bool clsCom::IsOpen() const {
    return mscComm().PortOpen();
}

void clsCom::ComClose() {
    TrapFatal(kClosePosition, [] { mscComm().SetPortOpen(false); });
}

void clsCom::PortFailed() {
    ComSettingsRecord& com = modGlobal.ComSettings;
    platform::SerialPort& port = mscComm();
    port.SetPortOpen(false);
    // A port whose open failed was told of then.
    if (std::exchange(com.PortOpen, false))
        platform::ShowMessageBox(OpenFailureText(port, com.Number, platform::SerialFailure::NoSuchPort),
                                 platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
    // Thrown whether or not a box was shown: a second call finds PortOpen already false, stays
    // silent and still ends the caller's operation.
    throw ReportedError("The serial port failed: " + port.Device().toStdString());
}
