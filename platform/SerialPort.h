#pragma once

#include "SerialSettings.h"

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

// The serial port as the original's serial control offered it, over termios.
// Port numbers count the machine's serial devices (SerialDevices); a device
// path set directly takes their place, which is how pseudo-terminals are used.
// Data are byte strings, one character per byte, zero bytes kept. Operations
// that the control refused throw SerialPortError, as the control raised errors.
namespace platform {

enum class SerialFailure {
    None,
    NoSuchPort,       // no device for the port number, or the device is gone
    PermissionDenied, // the user may not open the device
    InUse,            // another program holds the port
    NotASerialPort,   // the device is no terminal
    BadSettings,      // the settings text cannot be carried out
    NotOpen,          // a transfer on a closed port
    IoError,
};

class SerialPortError : public std::runtime_error {
public:
    SerialPortError(SerialFailure failure, const std::string& what)
        : std::runtime_error(what), failure_(failure) {}
    SerialFailure Failure() const { return failure_; }

private:
    SerialFailure failure_;
};

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Takes effect at the next open.
    int16_t CommPort() const { return commPort_; }
    void SetCommPort(int16_t port) { commPort_ = port; }
    // A device path used instead of the port number; "" returns to the number.
    QString DevicePath() const { return devicePath_; }
    void SetDevicePath(const QString& path) { devicePath_ = path; }
    // The device the next open uses; "" when the port number names none.
    QString Device() const;

    QString Settings() const { return settings_; }
    // Refuses a text the port cannot carry out; an open port changes at once.
    void SetSettings(const QString& settings);

    bool PortOpen() const { return fd_ >= 0; }
    // A failed open throws SerialPortError, which tells why, and leaves the port closed.
    void SetPortOpen(bool open);

    // The control lines; a device that has none (a pseudo-terminal) ignores them.
    bool DTREnable() const { return dtr_; }
    void SetDTREnable(bool on);
    bool RTSEnable() const { return rts_; }
    void SetRTSEnable(bool on);

    int32_t InBufferCount() const;
    // 0 discards what was received and not yet read.
    void SetInBufferCount(int32_t count);
    int32_t OutBufferCount() const;
    // 0 discards what was written and not yet sent.
    void SetOutBufferCount(int32_t count);

    void Output(const std::string& bytes);
    // Every byte waiting, at once; "" when none.
    std::string Input();

private:
    void Open();
    void Close();
    void ApplyLineSettings(const SerialLineSettings& line) const;
    void ApplyControlLine(int line, bool on) const;
    void RequireOpen() const;

    int fd_ = -1;
    int16_t commPort_ = 1;
    QString devicePath_;
    QString settings_ = QStringLiteral("9600,n,8,1");
    bool dtr_ = false;
    bool rts_ = false;
};

} // namespace platform
