#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The infrared medium: what the IrDA libraries need of an IrDA socket stack.
// Linux has none, so the medium is a folder ($MORVALE_IR_MEDIUM, by default in
// the user's runtime folder) where every device in range is a Unix socket named
// by its device id. Packets keep their boundaries (sequenced-packet sockets), as
// the IrDA framing relies on one receive being one packet. No folder means no
// adapter.
namespace platform {

struct IrDeviceInfo {
    uint32_t DeviceId = 0;
    std::string Nickname;
    uint16_t Hints = 0;
};

enum class IrStatus {
    Ok,
    NoAdapter,  // the medium folder is missing
    NotInRange, // no device of that id answers
    Refused,    // the device has no such service or IAS entry
    TimedOut,
    PeerClosed,
    Stopped, // the caller's stop flag was set
    IoError,
};

constexpr std::size_t kIrMaxPacket = 2048;

// $MORVALE_IR_MEDIUM, else "morvale-ir" in $XDG_RUNTIME_DIR, else in /tmp with the user id.
std::string IrMediumFolder();

// The devices in range, in the order of their ids. A set Stop flag ends every
// wait for a device's answer within 10 ms (here and in QueryIas and Connect).
IrStatus EnumerateIrDevices(std::vector<IrDeviceInfo>& Devices, const std::atomic<bool>* Stop = nullptr);

// The integer value of a device's IAS entry (class and attribute name).
IrStatus QueryIas(uint32_t DeviceId, std::string_view ClassName, std::string_view Attribute, int32_t& Value,
                  const std::atomic<bool>* Stop = nullptr);

// One connection to a device's service; also the device's end of it. Move-only.
class IrConnection {
public:
    IrConnection() = default;
    explicit IrConnection(int fd) : fd_(fd) {}
    IrConnection(IrConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    IrConnection& operator=(IrConnection&& other) noexcept;
    IrConnection(const IrConnection&) = delete;
    IrConnection& operator=(const IrConnection&) = delete;
    ~IrConnection() { Close(); }

    static IrStatus Connect(uint32_t DeviceId, std::string_view Service, IrConnection& Out,
                            const std::atomic<bool>* Stop = nullptr);

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // One packet; an empty packet is refused (it would read as a close).
    IrStatus Send(std::string_view Packet);
    // One packet within Timeout (real time). A packet longer than MaxBytes is cut,
    // as an IrDA receive into a short buffer is. Stop is polled every 10 ms.
    IrStatus Receive(std::string& Packet, std::chrono::milliseconds Timeout,
                     const std::atomic<bool>* Stop = nullptr, std::size_t MaxBytes = kIrMaxPacket);
    // True once the peer has closed and nothing remains to be read.
    bool PeerClosed() const;
    void Close();

private:
    int fd_ = -1;
};

// A device put in range: its socket in the medium folder, its nickname, hints,
// IAS entries and the service it accepts connections to.
struct IrDeviceAnnouncement {
    IrDeviceInfo Info;
    std::map<std::pair<std::string, std::string>, int32_t> Ias; // (class, attribute) -> value
    std::string Service;                                        // empty: accepts no connection
};

class IrDevicePort {
public:
    // Creates the device's socket in Folder; nullptr when it cannot (errno tells).
    static std::unique_ptr<IrDevicePort> Open(const std::string& Folder, IrDeviceAnnouncement Announcement);
    ~IrDevicePort();
    IrDevicePort(const IrDevicePort&) = delete;
    IrDevicePort& operator=(const IrDevicePort&) = delete;

    int ListenFd() const { return listenFd_; }
    const std::string& Path() const { return path_; }
    const IrDeviceAnnouncement& Announcement() const { return announcement_; }
    // Serves one waiting caller: answers enumeration and IAS queries itself and
    // returns a connection when one to the device's service is accepted.
    std::optional<IrConnection> AcceptOne();

private:
    IrDevicePort(int listenFd, std::string path, IrDeviceAnnouncement announcement);
    int listenFd_;
    std::string path_;
    IrDeviceAnnouncement announcement_;
};

} // namespace platform
