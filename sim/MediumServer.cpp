/*
 * Serves simulated loggers over infrared connections. One thread polls the listening sockets of
 * the devices and gives each connection to a logger a thread of its own, which reads frames and
 * sends back replies or a memory dump, paced and cut short as the fault injector asks. Devices
 * must be added before Start, since the accept thread reads the list without a lock. The threads
 * share stop_ and look at it about every 20 ms, which lets Stop join them.
 */
#include "MediumServer.h"

#include "SimFrame.h"
#include "comm/CommandTable.h"
#include "platform/IrLoggerService.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace sim {
namespace {

using platform::IrConnection;
using platform::IrStatus;
using namespace std::chrono_literals;

constexpr uint32_t kLoggerDeviceIdPrefix = 0x4D000000;
constexpr uint16_t kLoggerHints = 0x0820;
constexpr uint16_t kForeignHints = 0x0104;
constexpr char kLeadingByte = '\0';
// With the leading byte this fills the 61. It is also a multiple of the block lengths 10, 12 and
// 15, so a full packet of an unaltered dump holds 6, 5 or 4 whole blocks.
constexpr std::size_t kPacketPayload = 60; // a receive of the IrDA library takes 61 bytes
constexpr std::size_t kEndPatternBytes = 8;
constexpr int kPollSliceMs = 20;
constexpr std::chrono::milliseconds kReceiveSlice{20};

} // namespace

MediumServer::MediumServer(std::string Folder, FaultInjector& Faults, uint32_t LineRateBps)
    : folder_(std::move(Folder)), faults_(Faults), lineRate_(LineRateBps) {}

MediumServer::~MediumServer() {
    Stop();
}

uint32_t MediumServer::DeviceIdOf(const SimLogger& Logger) {
    uint32_t id = 0;
    // The ID bytes go in high byte first: 01 02 03 gives 0x4D010203. The cast keeps a byte of 0x80
    // or more from being sign-extended over the others.
    for (char byte : Logger.IdBytes())
        id = id << 8 | static_cast<uint8_t>(byte);
    return kLoggerDeviceIdPrefix | id;
}

bool MediumServer::AddLogger(std::shared_ptr<SimLogger> Logger) {
    platform::IrDeviceAnnouncement announcement;
    announcement.Info = {DeviceIdOf(*Logger), "Logger " + Logger->LoggerID(), kLoggerHints};
    announcement
        .Ias[{std::string(platform::kLoggerIasClassName), std::string(platform::kIasLsapSelAttribute)}] =
        platform::kLoggerLsapSelector;
    announcement.Service = std::string(platform::kLoggerIasClassName);
    if (!EnsureFolder())
        return false;
    std::unique_ptr<platform::IrDevicePort> port =
        platform::IrDevicePort::Open(folder_, std::move(announcement));
    if (!port)
        return false;
    devices_.push_back({std::move(port), std::move(Logger)});
    return true;
}

bool MediumServer::AddForeignDevice(uint32_t DeviceId, const std::string& Nickname) {
    if (!EnsureFolder())
        return false;
    std::unique_ptr<platform::IrDevicePort> port =
        platform::IrDevicePort::Open(folder_, {{DeviceId, Nickname, kForeignHints}, {}, ""});
    if (!port)
        return false;
    // The null Logger marks the device as foreign: Accept takes its connections and drops them at
    // once.
    devices_.push_back({std::move(port), nullptr});
    return true;
}

// The folder is the adapter: it exists while devices are in range.
bool MediumServer::EnsureFolder() {
    // A failing mkdir is no error yet, as the folder may exist already; stat decides. Only a
    // folder made here sets the flag, so Stop leaves one that was there before.
    if (::mkdir(folder_.c_str(), 0700) == 0)
        createdFolder_ = true;
    struct stat st {};
    return ::stat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MediumServer::Start() {
    acceptThread_ = std::thread([this] { Accept(); });
}

// The order matters: once the accept thread is joined, no conversation can be added, and once the
// conversations are joined, nothing uses the devices. A second call finds nothing left to do.
// stop_ stays set, so the server cannot be started again.
void MediumServer::Stop() {
    stop_ = true;
    if (acceptThread_.joinable())
        acceptThread_.join();
    {
        // Joining under the lock cannot deadlock, because conversation threads do not take this
        // mutex.
        std::lock_guard lock(conversationsMutex_);
        for (Conversation& conversation : conversations_)
            conversation.Thread.join();
        conversations_.clear();
    }
    // The ports go first, since rmdir removes only an empty folder.
    devices_.clear();
    if (std::exchange(createdFolder_, false))
        ::rmdir(folder_.c_str());
}

// The caller holds conversationsMutex_. Setting Ended is the last thing a conversation thread
// does, so the join hardly waits; without it, destroying the thread object would terminate the
// program.
void MediumServer::ReapEndedConversations() {
    std::erase_if(conversations_, [](Conversation& conversation) {
        if (!*conversation.Ended)
            return false;
        conversation.Thread.join();
        return true;
    });
}

void MediumServer::Accept() {
    std::vector<pollfd> waiting;
    // Entry i of waiting belongs to devices_[i]; the loop below relies on that.
    for (const Device& device : devices_)
        waiting.push_back({device.Port->ListenFd(), POLLIN, 0});
    while (!stop_) {
        if (::poll(waiting.data(), waiting.size(), kPollSliceMs) <= 0)
            continue;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (!(waiting[i].revents & POLLIN))
                continue;
            // Accepted even for a foreign device, or the pending connection would wake poll again
            // and again.
            std::optional<IrConnection> accepted = devices_[i].Port->AcceptOne();
            if (!accepted || !devices_[i].Logger)
                continue;
            std::lock_guard lock(conversationsMutex_);
            ReapEndedConversations();
            // Shared between the thread and the list entry, so the flag stays valid when the
            // vector moves its entries.
            auto ended = std::make_shared<std::atomic<bool>>(false);
            conversations_.push_back({std::thread([this, ended, connection = std::move(*accepted),
                                                   logger = devices_[i].Logger]() mutable {
                                          Converse(std::move(connection), std::move(logger));
                                          *ended = true;
                                      }),
                                      ended});
        }
    }
}

void MediumServer::Converse(IrConnection Connection, std::shared_ptr<SimLogger> Logger) {
    while (!stop_) {
        std::string packet;
        const IrStatus status = Connection.Receive(packet, kReceiveSlice, &stop_);
        if (status == IrStatus::TimedOut)
            continue;
        // The check for an empty packet also keeps substr(1) below from throwing.
        if (status != IrStatus::Ok || packet.empty())
            return;
        // The zero byte in front of every frame is the IrDA framing's, not the frame's.
        std::optional<SimFrame> frame = DecodeFrame(std::string_view(packet).substr(1));
        if (!frame)
            continue;
        bool linkUp = true;
        // The search and a memory read for this logger's own ID are handled here; other frames go
        // to Answer, and when it gives nothing the link stays up in silence.
        if (frame->FrameKind == SimFrame::Kind::Search1) {
            Logger->Record(*frame);
            linkUp = SendReply(Connection, Logger->Identity().Encode());
        } else if (frame->FrameKind == SimFrame::Kind::Addressed && frame->IdBytes == Logger->IdBytes() &&
                   frame->Code == comm::CommandCode::ReadMemory) {
            Logger->Record(*frame);
            linkUp = SendDump(Connection, *Logger);
        } else if (std::optional<std::string> reply = Logger->Answer(*frame)) {
            linkUp = SendReply(Connection, std::move(*reply));
        }
        if (!linkUp)
            return;
    }
}

bool MediumServer::SendReply(IrConnection& Connection, std::string Reply) {
    const ReplyFate fate = faults_.OnReply(Reply);
    // For the link a lost reply is a success: the connection stays open and the reader just hears
    // nothing.
    if (fate.Lost)
        return true;
    if (fate.Delay.count() > 0)
        std::this_thread::sleep_for(fate.Delay);
    const std::optional<std::size_t> drop = faults_.TakeLinkDrop();
    LineRate rate(lineRate_);
    // The drop counts reply bytes without the leading one: 3 on a 10-byte reply sends 4 bytes and
    // closes, 0 closes at once, and 10 or more lets the reply through whole.
    if (drop && *drop < Reply.size()) {
        if (*drop > 0 && rate.Pace(*drop, stop_))
            SendPacket(Connection, kLeadingByte + Reply.substr(0, *drop));
        Connection.Close();
        return false;
    }
    return rate.Pace(Reply.size() + 1, stop_) && SendPacket(Connection, kLeadingByte + Reply);
}

// The memory read goes out in 60-byte pieces, each behind the leading byte, and
// ends with the end pattern; an abort from the reader stops it.
bool MediumServer::SendDump(IrConnection& Connection, SimLogger& Logger) {
    std::vector<std::string> blocks = Logger.Dump();
    faults_.OnDump(blocks);
    std::string stream;
    for (const std::string& block : blocks)
        stream += block;
    const std::optional<std::size_t> drop = faults_.TakeLinkDrop();
    const std::optional<std::size_t> stall = faults_.TakeDumpStall();
    // The smallest limit wins: a drop at 100 in a 240-byte stream sends pieces of 60 and 40.
    const std::size_t total =
        std::min({drop.value_or(stream.size()), stall.value_or(stream.size()), stream.size()});
    LineRate rate(lineRate_);
    for (std::size_t sent = 0; sent < total; sent += kPacketPayload) {
        const std::string piece = stream.substr(sent, std::min(kPacketPayload, total - sent));
        // True keeps the connection, so the reader can send its next command; no end pattern
        // follows.
        if (AbortArrived(Connection, Logger))
            return true;
        if (!rate.Pace(piece.size() + 1, stop_) || !SendPacket(Connection, kLeadingByte + piece)) {
            AbortArrived(Connection, Logger); // a reader that aborts and hangs up at once
            return false;
        }
    }
    // Tested before the drop, so with both set a shortened dump goes silent instead of closing.
    // The wait ends on an abort, a hang-up or a stop.
    if (stall && total < stream.size()) {
        while (!stop_ && !Connection.PeerClosed() && !AbortArrived(Connection, Logger))
            std::this_thread::sleep_for(kReceiveSlice);
        return !stop_;
    }
    if (total < stream.size()) {
        Connection.Close();
        return false;
    }
    const std::string end(kEndPatternBytes, static_cast<char>(Logger.EndMarkerByte()));
    return rate.Pace(end.size() + 1, stop_) && SendPacket(Connection, kLeadingByte + end);
}

// Waits while the reader's side is full (the reader paces the transfer), but not past a stop.
bool MediumServer::SendPacket(IrConnection& Connection, const std::string& Packet) {
    while (!stop_) {
        pollfd writable{Connection.Fd(), POLLOUT, 0};
        // poll also returns above zero on a hang-up or error; Send then reports the failure.
        if (::poll(&writable, 1, kPollSliceMs) > 0)
            return Connection.Send(Packet) == IrStatus::Ok;
    }
    return false;
}

// Looks without waiting and takes at most one packet. A frame other than an abort is recorded but
// gets no answer, and the ID of an abort is not compared.
bool MediumServer::AbortArrived(IrConnection& Connection, SimLogger& Logger) {
    pollfd waiting{Connection.Fd(), POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0)
        return false;
    std::string packet;
    if (Connection.Receive(packet, 0ms) != IrStatus::Ok || packet.empty())
        return false;
    const std::optional<SimFrame> frame = DecodeFrame(std::string_view(packet).substr(1));
    if (!frame)
        return false;
    Logger.Record(*frame);
    return frame->FrameKind == SimFrame::Kind::Addressed && frame->Code == comm::CommandCode::Abort;
}

} // namespace sim
