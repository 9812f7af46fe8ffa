#pragma once

#include "FaultInjector.h"
#include "LineRate.h"
#include "SimLogger.h"
#include "platform/IrMedium.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Loggers in infrared range: each is an IrDA device on the medium that
// announces the loggers' service in its IAS and speaks the IrDA framing: a zero
// byte before every frame it receives, every reply whole in one packet behind a
// leading byte, the memory read in packets of at most 61 bytes (the first one
// exactly 61) ending with a packet whose bytes 1 to 8 are the end marker.
// Devices that are no loggers can be put in range too.
namespace sim {

class MediumServer {
public:
    MediumServer(std::string Folder, FaultInjector& Faults, uint32_t LineRateBps);
    ~MediumServer();
    MediumServer(const MediumServer&) = delete;
    MediumServer& operator=(const MediumServer&) = delete;

    // Puts a device in range; false when its socket cannot be made (errno tells).
    bool AddLogger(std::shared_ptr<SimLogger> Logger);
    bool AddForeignDevice(uint32_t DeviceId, const std::string& Nickname);
    void Start();
    void Stop();

    const std::string& Folder() const { return folder_; }
    static uint32_t DeviceIdOf(const SimLogger& Logger);

private:
    struct Device {
        std::unique_ptr<platform::IrDevicePort> Port;
        std::shared_ptr<SimLogger> Logger; // none for a foreign device
    };
    bool EnsureFolder();
    void Accept();
    void Converse(platform::IrConnection Connection, std::shared_ptr<SimLogger> Logger);
    // False when the link dropped: the connection is then closed.
    bool SendReply(platform::IrConnection& Connection, std::string Reply);
    bool SendDump(platform::IrConnection& Connection, SimLogger& Logger);
    bool SendPacket(platform::IrConnection& Connection, const std::string& Packet);
    bool AbortArrived(platform::IrConnection& Connection, SimLogger& Logger);

    std::string folder_;
    FaultInjector& faults_;
    uint32_t lineRate_;
    std::vector<Device> devices_;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    struct Conversation {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Ended;
    };
    void ReapEndedConversations();

    bool createdFolder_ = false; // taken away again at the end, so no adapter stays behind
    std::mutex conversationsMutex_;
    std::vector<Conversation> conversations_;
};

} // namespace sim
