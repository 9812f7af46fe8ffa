/*
 * Plays both sides of an infrared link whose medium is a folder. A device opens a port in that
 * folder with an announcement, and the program side finds the folder through MORVALE_IR_MEDIUM to
 * enumerate, query and connect. ServedDevice accepts callers on its own thread, so that the test
 * thread can make the program's calls meanwhile. A data connection accepted there reaches the test
 * through a promise.
 */
#include "platform/IrMedium.h"

#include "IrMediumFixture.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <future>
#include <thread>

namespace {

using namespace platform;
using namespace std::chrono_literals;

constexpr uint32_t kLoggerDevice = 0x11223344;
constexpr uint32_t kPhoneDevice = 0x00000007;

IrDeviceAnnouncement Logger() {
    return {{kLoggerDevice, "Logger", 0x0820}, {{{"Class", "IrDA:IrLMP:LsapSel"}, 13}}, "Class"};
}

// Serves a device's callers on a thread of its own; the data connection it
// accepts is handed to the test.
class ServedDevice {
public:
    explicit ServedDevice(const std::string& folder, IrDeviceAnnouncement announcement)
        : port_(IrDevicePort::Open(folder, std::move(announcement))) {
        // Without a port there is nothing to serve, so no thread starts and Opened() tells the
        // test.
        if (port_)
            thread_ = std::thread([this] { Serve(); });
    }
    ~ServedDevice() {
        // The thread uses port_, so it must have ended before the members are destroyed. After
        // Remove() it is already joined, hence the check.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    bool Opened() const { return port_ != nullptr; }
    // Blocks until Serve() has accepted a data connection. A promise gives out its future once, so
    // this may be called once per device.
    IrConnection TakeConnection() { return connection_.get_future().get(); }
    void Remove() {
        stop_ = true;
        // Joining comes before the reset because Serve() uses port_ without a lock. The device
        // must have opened, since join() throws when no thread was started.
        thread_.join();
        port_.reset();
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{port_->ListenFd(), POLLIN, 0};
            // The 10 ms limit bounds how long a set stop_ goes unnoticed. AcceptOne() may return
            // nothing, and the promise takes a single value, so a device can serve one data
            // connection per test.
            if (::poll(&waiting, 1, 10) > 0)
                if (std::optional<IrConnection> accepted = port_->AcceptOne())
                    connection_.set_value(std::move(*accepted));
        }
    }

    std::unique_ptr<IrDevicePort> port_;
    std::atomic<bool> stop_{false};
    std::promise<IrConnection> connection_;
    std::thread thread_;
};

TEST(IrMedium, MissingFolderMeansNoAdapter) {
    ::setenv("MORVALE_IR_MEDIUM", "/nonexistent/morvale-ir", 1);
    std::vector<IrDeviceInfo> devices;
    EXPECT_EQ(EnumerateIrDevices(devices), IrStatus::NoAdapter);
    int32_t value = 0;
    EXPECT_EQ(QueryIas(kLoggerDevice, "Class", "IrDA:IrLMP:LsapSel", value), IrStatus::NoAdapter);
    IrConnection connection;
    EXPECT_EQ(IrConnection::Connect(kLoggerDevice, "Class", connection), IrStatus::NoAdapter);
    ::unsetenv("MORVALE_IR_MEDIUM");
}

TEST(IrMedium, EnumerationListsTheDevicesInRangeAndForgetsRemovedOnes) {
    ScopedIrMedium medium;
    ServedDevice logger(medium.Folder(), Logger());
    ServedDevice phone(medium.Folder(), {{kPhoneDevice, "Phone", 0x0104}, {}, ""});
    ASSERT_TRUE(logger.Opened() && phone.Opened());

    std::vector<IrDeviceInfo> devices;
    ASSERT_EQ(EnumerateIrDevices(devices), IrStatus::Ok);
    ASSERT_EQ(devices.size(), 2u);
    // The phone was opened second and its nickname sorts after Logger, yet it comes first: its id
    // 7 is below 0x11223344.
    EXPECT_EQ(devices[0].DeviceId, kPhoneDevice);
    EXPECT_EQ(devices[0].Nickname, "Phone");
    EXPECT_EQ(devices[0].Hints, 0x0104);
    EXPECT_EQ(devices[1].DeviceId, kLoggerDevice);

    EXPECT_EQ(IrDevicePort::Open(medium.Folder(), Logger()), nullptr); // that id is in range already

    phone.Remove();
    // The vector still holds two devices here, so a size of 1 also shows that the call replaces
    // the old content.
    ASSERT_EQ(EnumerateIrDevices(devices), IrStatus::Ok);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].Nickname, "Logger");
}

TEST(IrMedium, IasQueryAnswersOnlyTheAnnouncedEntry) {
    ScopedIrMedium medium;
    ServedDevice logger(medium.Folder(), Logger());
    int32_t value = 0;
    EXPECT_EQ(QueryIas(kLoggerDevice, "Class", "IrDA:IrLMP:LsapSel", value), IrStatus::Ok);
    EXPECT_EQ(value, 13);
    // A device that is there but lacks the entry refuses. An id that no device has is out of range
    // instead.
    EXPECT_EQ(QueryIas(kLoggerDevice, "Other", "IrDA:IrLMP:LsapSel", value), IrStatus::Refused);
    EXPECT_EQ(QueryIas(0x55555555, "Class", "IrDA:IrLMP:LsapSel", value), IrStatus::NotInRange);
}

TEST(IrMedium, ConnectionKeepsPacketBoundariesAndNoticesTheClose) {
    ScopedIrMedium medium;
    ServedDevice logger(medium.Folder(), Logger());
    IrConnection refused;
    EXPECT_EQ(IrConnection::Connect(kLoggerDevice, "Wrong", refused), IrStatus::Refused);

    IrConnection program;
    ASSERT_EQ(IrConnection::Connect(kLoggerDevice, "Class", program), IrStatus::Ok);
    IrConnection device = logger.TakeConnection();

    // The explicit length of 3 is needed because the data starts with a zero byte, where a plain
    // literal would end.
    ASSERT_EQ(program.Send(std::string("\0\x12\x34", 3)), IrStatus::Ok);
    ASSERT_EQ(device.Send("first"), IrStatus::Ok);
    ASSERT_EQ(device.Send("second packet"), IrStatus::Ok);
    std::string packet;
    ASSERT_EQ(device.Receive(packet, 1s), IrStatus::Ok);
    EXPECT_EQ(packet, std::string("\0\x12\x34", 3));
    ASSERT_EQ(program.Receive(packet, 1s), IrStatus::Ok);
    EXPECT_EQ(packet, "first");
    ASSERT_EQ(program.Receive(packet, 1s, nullptr, 6), IrStatus::Ok);
    EXPECT_EQ(packet, "second"); // a short receive cuts the packet

    // The cut-off " packet" is gone: this receive times out instead of delivering the rest.
    EXPECT_EQ(program.Receive(packet, 20ms), IrStatus::TimedOut);
    // The flag is set before the call, so the receive ends as Stopped rather than as TimedOut.
    std::atomic<bool> stop{true};
    EXPECT_EQ(program.Receive(packet, 1s, &stop), IrStatus::Stopped);
    EXPECT_EQ(program.Send(""), IrStatus::IoError);

    EXPECT_FALSE(program.PeerClosed());
    device.Close();
    EXPECT_TRUE(program.PeerClosed());
    EXPECT_EQ(program.Receive(packet, 1s), IrStatus::PeerClosed);
}

} // namespace
