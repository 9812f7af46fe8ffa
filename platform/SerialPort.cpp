/*
 * Drives a serial device through a non-blocking file descriptor, where fd_ at -1 means closed.
 * Opening resolves the device, claims it, and then applies the line settings and the remembered
 * control lines; a SerialPortError on the way closes the descriptor again. Settings and control
 * lines can be set before or during use: they are remembered while the port is closed and reach
 * the device at once while it is open. Transfers and buffer counts need an open port and throw
 * without one.
 */
#include "SerialPort.h"

#include "SerialBaudRates.h"
#include "SerialDevices.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

// How long Output waits for room in a full transmit buffer before it gives up.
constexpr std::chrono::milliseconds kOutputTimeout{5000};
constexpr size_t kReadChunk = 4096;

[[noreturn]] void Fail(SerialFailure failure, const std::string& what) {
    throw SerialPortError(failure, what);
}

std::string SystemText(const char* action, int error) {
    return std::string(action) + ": " + std::strerror(error);
}

SerialFailure FailureOfOpen(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return SerialFailure::PermissionDenied;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return SerialFailure::NoSuchPort;
    case EBUSY:
        return SerialFailure::InUse;
    default:
        return SerialFailure::IoError;
    }
}

// Pseudo-terminals and some adapters have no modem control lines.
bool LacksControlLines(int error) {
    return error == ENOTTY || error == EINVAL;
}

tcflag_t DataBitsFlag(int32_t bits) {
    switch (bits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

} // namespace

SerialPort::~SerialPort() {
    Close();
}

QString SerialPort::Device() const {
    if (!devicePath_.isEmpty())
        return devicePath_;
    const QStringList devices = SerialDevices();
    // Port numbers start at 1 and the list at 0: with two devices, port 2 is devices[1], while 0
    // and 3 give an empty text. The list is fetched anew on each call.
    return commPort_ >= 1 && commPort_ <= devices.size() ? devices[commPort_ - 1] : QString();
}

void SerialPort::SetSettings(const QString& settings) {
    const auto line = ParseSerialSettings(settings);
    if (!line)
        Fail(SerialFailure::BadSettings, "Invalid port settings: " + settings.toStdString());
    // An open port takes the settings first, so if that throws, settings_ keeps the old text.
    if (PortOpen())
        ApplyLineSettings(*line);
    settings_ = settings;
}

void SerialPort::SetPortOpen(bool open) {
    if (open == PortOpen())
        return;
    if (open)
        Open();
    else
        Close();
}

void SerialPort::Open() {
    try {
        const auto line = ParseSerialSettings(settings_);
        if (!line)
            Fail(SerialFailure::BadSettings, "Invalid port settings: " + settings_.toStdString());
        const QString device = Device();
        if (device.isEmpty())
            Fail(SerialFailure::NoSuchPort, "No serial device for port " + std::to_string(commPort_));
        // O_NONBLOCK keeps the open from waiting for a carrier and lets Input and Output see
        // EAGAIN instead of blocking; O_NOCTTY keeps the device from becoming the controlling
        // terminal.
        const int fd =
            ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            Fail(FailureOfOpen(errno), SystemText(device.toLocal8Bit().constData(), errno));
        // Stored before the checks below, so that Close in the catch block can release the
        // descriptor.
        fd_ = fd;
        if (!isatty(fd_))
            Fail(SerialFailure::NotASerialPort, device.toStdString() + " is no serial device");
        // Exclusive, as a serial port was on the original's system.
        ::ioctl(fd_, TIOCEXCL);
        ApplyLineSettings(*line);
        ApplyControlLine(TIOCM_DTR, dtr_);
        ApplyControlLine(TIOCM_RTS, rts_);
        // Drops bytes that were queued before the line was set up.
        tcflush(fd_, TCIOFLUSH);
    } catch (const SerialPortError&) {
        Close();
        throw;
    }
}

void SerialPort::Close() {
    if (fd_ < 0)
        return;
    // Exclusive use ends with this program's use, even where the device stays open elsewhere.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

void SerialPort::ApplyLineSettings(const SerialLineSettings& line) const {
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0)
        Fail(SerialFailure::IoError, SystemText("tcgetattr", errno));
    cfmakeraw(&tio);
    // CLOCAL ignores the modem status lines, CREAD turns the receiver on, and HUPCL drops the
    // control lines at the last close.
    tio.c_cflag |= CLOCAL | CREAD | HUPCL;
    // Clears the fields set below, since the termios read back still holds the device's former
    // settings.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= DataBitsFlag(line.dataBits);
    if (line.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    switch (line.parity) {
    case SerialParity::None:
        break;
    case SerialParity::Even:
        tio.c_cflag |= PARENB;
        break;
    case SerialParity::Odd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without it (space).
    case SerialParity::Mark:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case SerialParity::Space:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever is waiting.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = *BaudRateCode(line.baud);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd_, TCSANOW, &tio) != 0)
        Fail(SerialFailure::BadSettings, SystemText("tcsetattr", errno));
}

// On a closed port this does nothing; Open applies the remembered dtr_ and rts_ later.
void SerialPort::ApplyControlLine(int line, bool on) const {
    if (fd_ < 0)
        return;
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) != 0 && !LacksControlLines(errno))
        Fail(SerialFailure::IoError, SystemText("modem control", errno));
}

void SerialPort::SetDTREnable(bool on) {
    // Applied before it is stored, so a failed change leaves dtr_ as it was.
    ApplyControlLine(TIOCM_DTR, on);
    dtr_ = on;
}

void SerialPort::SetRTSEnable(bool on) {
    ApplyControlLine(TIOCM_RTS, on);
    rts_ = on;
}

void SerialPort::RequireOpen() const {
    if (fd_ < 0)
        Fail(SerialFailure::NotOpen, "The serial port is not open");
}

int32_t SerialPort::InBufferCount() const {
    RequireOpen();
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0)
        Fail(SerialFailure::IoError, SystemText("FIONREAD", errno));
    return count;
}

void SerialPort::SetInBufferCount(int32_t count) {
    RequireOpen();
    // Counts other than 0 are ignored.
    if (count == 0)
        tcflush(fd_, TCIFLUSH);
}

int32_t SerialPort::OutBufferCount() const {
    RequireOpen();
    int count = 0;
    if (::ioctl(fd_, TIOCOUTQ, &count) != 0)
        Fail(SerialFailure::IoError, SystemText("TIOCOUTQ", errno));
    return count;
}

void SerialPort::SetOutBufferCount(int32_t count) {
    RequireOpen();
    if (count == 0)
        tcflush(fd_, TCOFLUSH);
}

void SerialPort::Output(const std::string& bytes) {
    RequireOpen();
    size_t written = 0;
    // The driver may take only part: if 4 of 10 bytes go in, the next write starts at offset 4
    // with 6 left.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            Fail(SerialFailure::IoError, SystemText("write", errno));
        // Reached when the driver took nothing. The timeout starts anew for each wait, so it
        // bounds a stall, not the whole transfer.
        pollfd room{fd_, POLLOUT, 0};
        if (::poll(&room, 1, static_cast<int>(kOutputTimeout.count())) <= 0)
            Fail(SerialFailure::IoError, "The serial port takes no more data");
    }
}

std::string SerialPort::Input() {
    RequireOpen();
    std::string bytes;
    char chunk[kReadChunk];
    // Reads chunk by chunk until nothing waits, so the result can be longer than kReadChunk.
    for (;;) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: nothing more waiting; EIO: the other end of a pseudo-terminal has gone.
        if (n == 0 || errno == EAGAIN || errno == EIO)
            return bytes;
        Fail(SerialFailure::IoError, SystemText("read", errno));
    }
}

} // namespace platform
