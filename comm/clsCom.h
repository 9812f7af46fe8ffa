#pragma once

#include <cstdint>

// The settings of the serial port and of the transport type in ComSettings,
// and the opening and closing of the program's one serial port. Every clsCom
// works on the same record and the same port.
class clsCom {
public:
    // Loads ComSettings and the port's device path from the registry; the
    // stored transport type is kept (4 when none or none of 0 to 4 is stored).
    void ComSettingsReady();
    void ComSettingsSave();
    // Opens (or reopens) the port with the settings of ComSettings; True at
    // once for the IrDA library transport, which needs no port. A port that
    // cannot be opened is reported to the user and gives False.
    bool ComOpen();
    bool IsOpen() const;
    // Closes the port when it is open; ComSettings.PortOpen keeps its value.
    void ComClose();
    // A port that failed in use (gone with its device, or closed under the
    // transfer): closed, told once with the message of a failed open, and
    // thrown as a ReportedError, so the operation fails without another box.
    [[noreturn]] static void PortFailed();
};
