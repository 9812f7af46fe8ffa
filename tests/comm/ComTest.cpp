/*
 * Checks how clsCom loads and saves the serial settings in the registry store and how it opens,
 * reopens and closes the port behind mscComm(). The tests drive it through two pieces of shared
 * state, modGlobal and mscComm(), which the fixture resets around every test. Settings go in
 * through the store or straight into modGlobal.ComSettings, a call on clsCom follows, and the
 * result is read from the same record, from the recorded message boxes or from the far end of a
 * pseudo-terminal. The last test also covers the RTS and DTR switches on a port whose device has
 * gone.
 */
#include "comm/SerialLine.h"
#include "comm/clsCom.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "platform/RegistryStore.h"

#include "PseudoTerminal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <grp.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace std::string_literals;

namespace {

const QString kComKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale\\Com");

// The members are built before SetUp runs, so the temporary store and the box recorder are in
// place before a test touches clsCom.
struct ComTest : ::testing::Test {
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    clsCom com;

    // Base key, language and title are set because the expected key paths, message texts and box
    // titles are written out literally in the tests.
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
        modGlobal.LanguageBase = LanguageBases::English;
        modGlobal.AppTitle = QStringLiteral("Morvale version 1.11");
    }
    // The serial control outlives the fixture, so a port left open here would reach the next test.
    // It is closed while its device path is still set.
    void TearDown() override {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        modGlobal = GlobalState{};
    }
    static void Store(const QString& name, const RegValue& value) {
        RegWriteValue(RegistryRoot::CurrentUser, kComKey, name, value);
    }
    // A serial transport on a port whose device is the pseudo-terminal.
    static void UseSerialTransport(const QString& device, uint8_t number) {
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        modGlobal.ComSettings.Number = number;
        mscComm().SetDevicePath(device);
    }
};

TEST_F(ComTest, PortNumbersOutsideOneToSixteenGiveOne) {
    // An absent value, zero and anything above 16 fall back to 1, while both limits are kept: 16
    // stays 16, 17 becomes 1. 0xFFFFFFFF must be rejected before it is narrowed to the 8-bit
    // number, or it would end as 255.
    const std::pair<std::optional<uint32_t>, uint8_t> cases[] = {
        {std::nullopt, 1}, {0u, 1}, {17u, 1}, {16u, 16}, {1u, 1}, {0xFFFFFFFFu, 1}};
    for (const auto& [stored, number] : cases) {
        // A new store for each case keeps the number of the case before out of the one that stores
        // nothing.
        testing_support::TempConfigDir fresh;
        if (stored)
            Store(QStringLiteral("Number"), RegValue::DWord(*stored));
        com.ComSettingsReady();
        EXPECT_EQ(modGlobal.ComSettings.Number, number) << stored.value_or(99);
    }
}

TEST_F(ComTest, LoadingKeepsStoredSettingsAndTypeButAnUnknownTypeGivesTheIrDALibrary) {
    Store(QStringLiteral("Type"), RegValue::DWord(2));
    Store(QStringLiteral("Settings"), RegValue::String(QStringLiteral("115200,n,8,1")));
    // Set beforehand so that the load has something to reset: a stored configuration says nothing
    // about a port being open.
    modGlobal.ComSettings.PortOpen = true;
    com.ComSettingsReady();
    EXPECT_EQ(modGlobal.ComSettings.Type, 2);
    EXPECT_EQ(modGlobal.ComSettings.Settings, QStringLiteral("115200,n,8,1"));
    EXPECT_FALSE(modGlobal.ComSettings.PortOpen);

    // An empty settings string counts as missing and gives the default line.
    Store(QStringLiteral("Settings"), RegValue::String(QString()));
    com.ComSettingsReady();
    EXPECT_EQ(modGlobal.ComSettings.Settings, QStringLiteral("9600,n,8,1"));

    // 0 to 4 are kept; 5, 7, 0xFFFFFFFF and a missing value all give 4.
    const std::pair<std::optional<uint32_t>, int32_t> types[] = {
        {std::nullopt, 4}, {0u, 0}, {3u, 3}, {4u, 4}, {5u, 4}, {7u, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& [stored, type] : types) {
        testing_support::TempConfigDir fresh;
        if (stored)
            Store(QStringLiteral("Type"), RegValue::DWord(*stored));
        // No case expects 1, so a load that left the old type in place would fail in every round.
        modGlobal.ComSettings.Type = 1;
        com.ComSettingsReady();
        EXPECT_EQ(modGlobal.ComSettings.Type, type) << stored.value_or(99);
    }
}

TEST_F(ComTest, TheDevicePathSurvivesASaveAndALoad) {
    mscComm().SetDevicePath(QStringLiteral("/dev/serial/by-id/usb-adapter"));
    com.ComSettingsSave();
    // Cleared between save and load, so the path found afterwards can have come from the store
    // alone.
    mscComm().SetDevicePath(QString());
    com.ComSettingsReady();
    EXPECT_EQ(mscComm().DevicePath(), QStringLiteral("/dev/serial/by-id/usb-adapter"));

    // With no path stored, loading must clear the one still held by the serial control rather than
    // keep it.
    testing_support::TempConfigDir fresh;
    com.ComSettingsReady();
    EXPECT_EQ(mscComm().DevicePath(), QString());
}

TEST_F(ComTest, SavingWritesNumberSettingsAndType) {
    // The fields are in the order Number, Settings, PortOpen, Type.
    modGlobal.ComSettings = {5, QStringLiteral("19200,e,7,1"), true, 2};
    com.ComSettingsSave();
    EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, kComKey, QStringLiteral("Number")), RegValue::DWord(5));
    EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, kComKey, QStringLiteral("Settings")),
              RegValue::String(QStringLiteral("19200,e,7,1")));
    EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, kComKey, QStringLiteral("Type")), RegValue::DWord(2));
}

// Opening succeeds without a port: IsOpen stays false, the port number 0 is not objected to and
// the PortOpen flag is left as it was.
TEST_F(ComTest, TheIrDALibraryNeedsNoPort) {
    modGlobal.ComSettings.Number = 0;
    modGlobal.ComSettings.PortOpen = true;
    EXPECT_TRUE(com.ComOpen());
    EXPECT_FALSE(com.IsOpen());
    EXPECT_TRUE(modGlobal.ComSettings.PortOpen);
    EXPECT_TRUE(boxes.Shown().empty());
}

// On this system a port is a device path: the message names it.
TEST_F(ComTest, APortThatCannotBeOpenedIsReportedByItsDeviceAndMarkedClosed) {
    UseSerialTransport(QStringLiteral("/nonexistent/ttyUSB0"), 3);
    modGlobal.ComSettings.PortOpen = true; // from an earlier open
    EXPECT_FALSE(com.ComOpen());
    EXPECT_FALSE(modGlobal.ComSettings.PortOpen);
    // An ASSERT, because the lines below index the first box and must not run on an empty list.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Com - port /nonexistent/ttyUSB0 Cannot be opened!"));
    EXPECT_EQ(boxes.Shown()[0].style, MsgBoxStyle::Critical);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Morvale version 1.11"));
}

TEST_F(ComTest, APortWithoutPermissionNamesTheGroupThatOwnsIt) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens every device";
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB0"));
    // The temporary QFile closes at the end of the statement and leaves an empty file to stand for
    // the device.
    QFile(device).open(QIODevice::WriteOnly);
    // An empty permission set denies even the owner, so the open fails for lack of permission and
    // not because the device is missing.
    QFile::setPermissions(device, QFileDevice::Permissions());
    UseSerialTransport(device, 1);
    EXPECT_FALSE(com.ComOpen());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The file was created by this process, so its group is normally the effective group, and that
    // is the name the message is expected to carry.
    const QString group = QString::fromLocal8Bit(::getgrgid(::getegid())->gr_name);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Com - port ") + device +
                                         QStringLiteral(" Cannot be opened!\r\nNo permission for ") +
                                         device + QStringLiteral(": the user is not in the group \"") +
                                         group + QStringLiteral("\" that owns the serial ports."));
}

TEST_F(ComTest, SettingsThePortRefusesAreReportedLikeAnyFailureToOpen) {
    PseudoTerminal line;
    UseSerialTransport(line.DevicePath(), 2);
    // The stop bits are missing. The device itself exists, so the failure can come from the
    // settings alone.
    modGlobal.ComSettings.Settings = QStringLiteral("9600,n,8");
    modGlobal.LanguageBase = LanguageBases::German;
    EXPECT_FALSE(com.ComOpen());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("Com-Port ") + line.DevicePath() + QStringLiteral(" kann nicht geöffnet werden!"));
}

TEST_F(ComTest, OpensAPseudoTerminalReopensItAndClosesItWithoutTouchingTheFlag) {
    PseudoTerminal line;
    UseSerialTransport(line.DevicePath(), 1);
    modGlobal.ComSettings.Settings = QStringLiteral("115200,n,8,1");
    ASSERT_TRUE(com.ComOpen());
    EXPECT_TRUE(com.IsOpen());
    EXPECT_TRUE(modGlobal.ComSettings.PortOpen);
    EXPECT_TRUE(mscComm().DTREnable());
    // Read from the device rather than from ComSettings, which shows that the speed reached the
    // terminal driver.
    termios tio = line.DeviceSettings();
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));

    // The s suffix keeps the zero byte inside the string; a plain literal would end at it and send
    // one byte instead of three.
    mscComm().Output("\x02\x00\x03"s);
    EXPECT_EQ(line.Receive(3), "\x02\x00\x03"s);
    line.Send("\0\x06\0"s);
    // Bytes cross the pseudo-terminal with a delay, so the test polls until three have arrived.
    // After one second it goes on, and the comparison below fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (mscComm().InBufferCount() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(mscComm().Input(), "\0\x06\0"s);

    modGlobal.ComSettings.Settings = QStringLiteral("9600,n,8,1");
    ASSERT_TRUE(com.ComOpen()); // already open: closed and opened again with the new settings
    tio = line.DeviceSettings();
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));

    // Closing leaves the PortOpen flag true: the flag keeps the result of the last open, while
    // IsOpen tells the present state.
    com.ComClose();
    EXPECT_FALSE(com.IsOpen());
    EXPECT_TRUE(modGlobal.ComSettings.PortOpen);
    // Closing a closed port is allowed and shows no box.
    com.ComClose();
    EXPECT_TRUE(boxes.Shown().empty());
}

// A control line switched on a port gone with its device: the port is closed
// and told once with the message of a failed open, and the switch fails
// without another box.
TEST_F(ComTest, AControlLineOfAPortGoneWithItsDeviceFailsOnceNamingTheDevice) {
    const std::pair<const char*, void (*)(bool)> switches[] = {{"RTS", comm::SetProgramRts},
                                                               {"DTR", comm::SetProgramDtr}};
    for (const auto& [name, switchLine] : switches) {
        SCOPED_TRACE(name);
        // The recorder is shared by both rounds, so the boxes are counted from here: the second
        // round starts with the one from the first.
        const std::size_t shown = boxes.Shown().size();
        PseudoTerminal line;
        UseSerialTransport(line.DevicePath(), 1);
        ASSERT_TRUE(com.ComOpen());
        // Switching on while the device is alive must succeed, so the throw below is due to the
        // hang-up.
        switchLine(true);
        line.HangUp();
        EXPECT_THROW(switchLine(false), ReportedError);
        EXPECT_FALSE(com.IsOpen());
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(boxes.Shown().back().text, LangText(173) + u' ' + line.DevicePath() + u' ' + LangText(174));
    }
}

} // namespace
