/*
 * Tests serial ports without hardware, from parsing the settings text and listing devices to
 * opening a port and moving bytes. The device list is read from imitated dev and sys folders. For
 * transfers, a fixture joins a SerialPort to the device end of a PseudoTerminal and the test acts
 * at the other end. Failures to open and transfers on a closed port are expected to arrive as
 * SerialPortError.
 */
#include "platform/SerialPort.h"
#include "platform/SerialDevices.h"

#include "PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <termios.h>
#include <thread>

using namespace platform;
using namespace std::string_literals;

namespace {

TEST(SerialSettings, TextsThePortCanCarryOut) {
    // An empty expected means that the text must be refused.
    struct Case {
        const char* text;
        std::optional<SerialLineSettings> expected;
    };
    // The accepted texts show that letter case and spaces after commas do not matter. The refused
    // ones each break one rule, such as a missing or extra field, the unusual speed 9601, 4 or 9
    // data bits, or 1.5 stop bits.
    const Case cases[] = {
        {"9600,n,8,1", SerialLineSettings{9600, SerialParity::None, 8, 1}},
        {"115200,N,8,1", SerialLineSettings{115200, SerialParity::None, 8, 1}},
        {"19200, e, 7, 2", SerialLineSettings{19200, SerialParity::Even, 7, 2}},
        {"2400,o,5,1", SerialLineSettings{2400, SerialParity::Odd, 5, 1}},
        {"1200,m,8,1", SerialLineSettings{1200, SerialParity::Mark, 8, 1}},
        {"1200,s,8,1", SerialLineSettings{1200, SerialParity::Space, 8, 1}},
        {"", std::nullopt},
        {"9600,n,8", std::nullopt},
        {"9600,n,8,1,1", std::nullopt},
        {"9601,n,8,1", std::nullopt},
        {"fast,n,8,1", std::nullopt},
        {"9600,x,8,1", std::nullopt},
        {"9600,n,9,1", std::nullopt},
        {"9600,n,4,1", std::nullopt},
        {"9600,n,8,1.5", std::nullopt},
        {"9600,n,8,3", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseSerialSettings(QString::fromLatin1(c.text));
        // Stopping on a mismatch here guarantees that parsed and expected are both filled or both
        // empty, so the accesses below never touch an empty optional.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->baud, c.expected->baud) << c.text;
        EXPECT_EQ(parsed->parity, c.expected->parity) << c.text;
        EXPECT_EQ(parsed->dataBits, c.expected->dataBits) << c.text;
        EXPECT_EQ(parsed->stopBits, c.expected->stopBits) << c.text;
    }
}

TEST(SerialDevicesTest, OnBoardPortsWithHardwareThenUsbAdaptersEachByNumber) {
    QTemporaryDir machine;
    QDir root(machine.path());
    root.mkpath(QStringLiteral("dev"));
    // tty1, ttyUSBx and console are decoys: they resemble port names or share the folder but must
    // not be listed.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB1", "ttyUSB0", "ttyUSB10", "ttyACM0",
                             "tty1", "ttyUSBx", "console"})
        QFile(machine.filePath(QStringLiteral("dev/") + QString::fromLatin1(name)))
            .open(QIODevice::WriteOnly);
    // A type of 0 marks an on-board port without hardware, so ttyS1 must be left out, and so must
    // ttyS2, which has no type file. The line end after the 4 for ttyS10 must not disturb the
    // reading.
    for (const auto& [name, type] :
         {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}, std::pair{"ttyS10", "4\n"}}) {
        root.mkpath(QStringLiteral("sys/") + QString::fromLatin1(name));
        QFile file(machine.filePath(QStringLiteral("sys/%1/type").arg(QString::fromLatin1(name))));
        file.open(QIODevice::WriteOnly);
        file.write(type);
    }
    const QString dev = machine.filePath(QStringLiteral("dev"));
    // The groups have a fixed order: ttyACM0 comes after the ttyUSB names, although sorting by
    // text would put it first.
    EXPECT_EQ(SerialDevices(dev, machine.filePath(QStringLiteral("sys"))),
              (QStringList{dev + QStringLiteral("/ttyS0"), dev + QStringLiteral("/ttyS10"),
                           dev + QStringLiteral("/ttyUSB0"), dev + QStringLiteral("/ttyUSB1"),
                           dev + QStringLiteral("/ttyUSB10"), dev + QStringLiteral("/ttyACM0")}));
}

// Members are destroyed in reverse order, so the port closes while the pseudo-terminal still
// exists.
struct SerialPortOnPty : ::testing::Test {
    PseudoTerminal line;
    SerialPort port;

    void SetUp() override { port.SetDevicePath(line.DevicePath()); }

    // Bytes from the far end reach the port through the kernel a moment later.
    void AwaitInput(int32_t count) {
        // Gives up quietly after a second, and the expectations that follow then report the
        // missing bytes. The steady clock keeps changes of the system time out of the limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (port.InBufferCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    termios LineSettings() const { return line.DeviceSettings(); }
};

TEST_F(SerialPortOnPty, OpensWithItsSettingsAndCarriesBytesBothWaysZeroBytesKept) {
    port.SetSettings(QStringLiteral("115200,n,8,2"));
    port.SetDTREnable(true); // a pseudo-terminal has no control lines: ignored
    port.SetRTSEnable(true);
    port.SetPortOpen(true);
    ASSERT_TRUE(port.PortOpen());

    // A pseudo-terminal keeps speed and stop bits; it forces 8 data bits without parity.
    const termios tio = LineSettings();
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_lflag & ICANON); // raw: every byte as it comes

    // The s suffix builds the string with its full length of 5, where a plain literal would end at
    // the zero byte.
    port.Output("\x01\x00\x02\xFF\n"s);
    EXPECT_EQ(line.Receive(5), "\x01\x00\x02\xFF\n"s);
    EXPECT_EQ(port.OutBufferCount(), 0);

    line.Send("A\0B\r\n\0"s);
    // The six bytes are A, zero, B, carriage return, line feed and zero, so neither line ends nor
    // zeros may be changed or dropped.
    AwaitInput(6);
    EXPECT_EQ(port.InBufferCount(), 6);
    EXPECT_EQ(port.Input(), "A\0B\r\n\0"s);
    EXPECT_EQ(port.InBufferCount(), 0);
    // With nothing waiting, Input() returns an empty string at once instead of blocking or
    // throwing.
    EXPECT_EQ(port.Input(), ""s);

    port.SetSettings(QStringLiteral("9600,n,8,1")); // an open port changes at once
    const termios changed = LineSettings();
    EXPECT_EQ(cfgetospeed(&changed), static_cast<speed_t>(B9600));
    port.SetOutBufferCount(0);
    port.SetInBufferCount(0);
    port.SetDTREnable(false); // control lines of an open pseudo-terminal: ignored too
    EXPECT_FALSE(port.DTREnable());

    port.SetPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
}

TEST_F(SerialPortOnPty, RefusedSettingsLeaveThePortAsItWas) {
    port.SetPortOpen(true);
    EXPECT_THROW(port.SetSettings(QStringLiteral("9600,x,8,1")), SerialPortError);
    // The test never set these settings: they are the port's initial ones, and the refused text
    // must not have replaced them.
    EXPECT_EQ(port.Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_TRUE(port.PortOpen());
}

TEST_F(SerialPortOnPty, TheFarEndGoingAwayEndsInputWithoutAnError) {
    port.SetPortOpen(true);
    line.Send("xy");
    AwaitInput(2);
    line.HangUp();
    // Only the absence of an exception is checked, not whether the two bytes sent before the
    // hang-up still arrive.
    EXPECT_NO_THROW(port.Input());
}

TEST(SerialPortFailures, OpenFailuresSayWhyAndLeaveThePortClosed) {
    QTemporaryDir dir;
    const QString regularFile = dir.filePath(QStringLiteral("file"));
    // An ordinary file can be opened but is no terminal, so it must be told apart from a device
    // that does not exist.
    QFile(regularFile).open(QIODevice::WriteOnly);
    const std::pair<QString, SerialFailure> cases[] = {
        {dir.filePath(QStringLiteral("ttyUSB7")), SerialFailure::NoSuchPort},
        {regularFile, SerialFailure::NotASerialPort},
    };
    for (const auto& [device, failure] : cases) {
        SerialPort port;
        port.SetDevicePath(device);
        try {
            port.SetPortOpen(true);
            // Reached only when opening did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "opened " << device.toStdString();
        } catch (const SerialPortError& error) {
            EXPECT_EQ(error.Failure(), failure) << device.toStdString();
        }
        // The failed open must not leave the port half open, whichever step refused it.
        EXPECT_FALSE(port.PortOpen());
    }
}

TEST(SerialPortFailures, TransfersOnAClosedPortAreRefused) {
    SerialPort port;
    EXPECT_THROW(port.Input(), SerialPortError);
    EXPECT_THROW(port.Output("x"), SerialPortError);
    EXPECT_THROW(port.InBufferCount(), SerialPortError);
    port.SetDTREnable(true); // kept for the next open
    EXPECT_TRUE(port.DTREnable());
}

} // namespace
