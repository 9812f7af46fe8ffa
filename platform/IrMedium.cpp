/*
 * Carries both ends of a small packet protocol over Unix sockets. A caller opens a session by
 * device id and its first packet names the request by one letter; the device port's AcceptOne
 * reads that packet and replies. Enumeration and IAS sessions end after one answer, while an
 * accepted connect session stays open and becomes the data connection. Each descriptor belongs to
 * one IrConnection, so an early return closes the session.
 */
#include "IrMedium.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

// The first packet of every session says what the caller wants of the device.
constexpr char kAskInfo = 'E';
// Followed by the class name, a NUL and the attribute name.
constexpr char kAskIas = 'Q';
// Followed by the service name, which must match the announced one exactly.
constexpr char kAskConnect = 'C';
// Followed by the device id in 4 bytes, the hints in 2 and the nickname up to the packet's end.
constexpr char kInfoAnswer = 'I';
// Followed by the value in 4 bytes, high byte first.
constexpr char kIasValue = 'V';
constexpr char kIasNone = 'N';
constexpr char kAccepted = 'A';
constexpr char kRefused = 'R';

// Limits the caller's wait for an answer and also the device's wait for a caller's first packet.
constexpr std::chrono::milliseconds kSessionAnswerTime{2000};
constexpr std::chrono::milliseconds kStopPollSlice{10};
constexpr int kDeviceIdDigits = 8;
constexpr int kListenBacklog = 16;

bool FolderExists(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Enumeration parses these names back, so the fixed width matters: id 0x1A becomes "0000001A".
std::string DevicePath(const std::string& folder, uint32_t deviceId) {
    char name[kDeviceIdDigits + 1];
    std::snprintf(name, sizeof name, "%08X", deviceId);
    return folder + "/" + name;
}

std::optional<uint32_t> DeviceIdOfName(const char* name) {
    // The length test also drops "." and ".." from the folder listing.
    if (std::strlen(name) != kDeviceIdDigits)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long id = std::strtoul(name, &end, 16);
    if (*end != '\0')
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The path needs room for its NUL. A path that is too long fails here, since a shortened one
    // would name another socket.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Only the same user's processes share a medium.
bool PeerIsSameUser(int fd) {
    // The kernel supplies these credentials, not the peer. Both ends check them before they
    // exchange a packet, and a failed lookup counts as a different user.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::getuid();
}

// Appends the lowest bytes of the value, high byte first: 0x1234 in 2 bytes uses shifts 8 and 0
// and adds 12 34.
void PutBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The caller must have checked that offset + bytes lies within the packet. The cast to uint8_t
// prevents sign extension, which would turn a byte such as 0x90 into a value with all upper bits
// set.
uint32_t GetBigEndian(std::string_view in, std::size_t offset, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<uint8_t>(in[offset + i]);
    return value;
}

// Opens a session with a device and sends its first packet.
IrStatus OpenSession(uint32_t deviceId, std::string_view request, IrConnection& out) {
    const std::string folder = IrMediumFolder();
    // Tested apart from connect, whose failure alone could not tell a missing medium from a
    // missing device.
    if (!FolderExists(folder))
        return IrStatus::NoAdapter;
    sockaddr_un address;
    if (!FillAddress(DevicePath(folder, deviceId), address))
        return IrStatus::IoError;
    IrConnection connection(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (!connection.IsOpen())
        return IrStatus::IoError;
    if (::connect(connection.Fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return IrStatus::NotInRange;
    if (!PeerIsSameUser(connection.Fd()))
        return IrStatus::Refused;
    if (const IrStatus sent = connection.Send(request); sent != IrStatus::Ok)
        return sent;
    // Handed over only after the request went out; on the earlier returns out is untouched and the
    // local connection closes itself.
    out = std::move(connection);
    return IrStatus::Ok;
}

// A one-question session: the request, then the device's one answer.
IrStatus Ask(uint32_t deviceId, std::string_view request, std::string& answer,
             const std::atomic<bool>* stop) {
    IrConnection session;
    if (const IrStatus opened = OpenSession(deviceId, request, session); opened != IrStatus::Ok)
        return opened;
    const IrStatus received = session.Receive(answer, kSessionAnswerTime, stop);
    // A device that closes without an answer counts as gone.
    return received == IrStatus::PeerClosed ? IrStatus::NotInRange : received;
}

} // namespace

std::string IrMediumFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* medium = std::getenv("MORVALE_IR_MEDIUM"); medium && *medium)
        return medium;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/morvale-ir";
    return "/tmp/morvale-ir-" + std::to_string(::getuid());
}

IrStatus EnumerateIrDevices(std::vector<IrDeviceInfo>& Devices, const std::atomic<bool>* Stop) {
    Devices.clear();
    const std::string folder = IrMediumFolder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return IrStatus::NoAdapter;
    std::vector<uint32_t> ids;
    while (const dirent* entry = ::readdir(dir))
        if (const std::optional<uint32_t> id = DeviceIdOfName(entry->d_name))
            ids.push_back(*id);
    ::closedir(dir);
    // readdir promises no order, so the ids are gathered and sorted before any device is asked.
    std::sort(ids.begin(), ids.end());
    for (uint32_t id : ids) {
        std::string answer;
        // A socket whose device has gone is out of range, not an error.
        if (Ask(id, std::string(1, kAskInfo), answer, Stop) != IrStatus::Ok || answer.size() < 7 ||
            answer[0] != kInfoAnswer)
            continue;
        // The fixed part takes 1 + 4 + 2 = 7 bytes, so an answer of exactly 7 bytes means an empty
        // nickname. The id is taken from the answer, not from the socket's name.
        Devices.push_back({GetBigEndian(answer, 1, 4), answer.substr(7),
                           static_cast<uint16_t>(GetBigEndian(answer, 5, 2))});
    }
    // A Stop flag that stays set makes each remaining question return Stopped, so the loop runs
    // out and the list holds the devices that answered before.
    return IrStatus::Ok;
}

IrStatus QueryIas(uint32_t DeviceId, std::string_view ClassName, std::string_view Attribute, int32_t& Value,
                  const std::atomic<bool>* Stop) {
    std::string request(1, kAskIas);
    request.append(ClassName).append(1, '\0').append(Attribute);
    std::string answer;
    if (const IrStatus asked = Ask(DeviceId, request, answer, Stop); asked != IrStatus::Ok)
        return asked;
    // A missing entry is answered by a single letter, which fails the size test. Value is written
    // only on success.
    if (answer.size() != 5 || answer[0] != kIasValue)
        return IrStatus::Refused;
    Value = static_cast<int32_t>(GetBigEndian(answer, 1, 4));
    return IrStatus::Ok;
}

IrConnection& IrConnection::operator=(IrConnection&& other) noexcept {
    // Without this test a move onto itself would close the descriptor it is meant to keep. The
    // source is left with -1, so just one object closes it.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

IrStatus IrConnection::Connect(uint32_t DeviceId, std::string_view Service, IrConnection& Out,
                               const std::atomic<bool>* Stop) {
    IrConnection session;
    if (const IrStatus opened =
            OpenSession(DeviceId, std::string(1, kAskConnect) + std::string(Service), session);
        opened != IrStatus::Ok)
        return opened;
    std::string answer;
    const IrStatus received = session.Receive(answer, kSessionAnswerTime, Stop);
    // A close at this point means the device turned the caller away, whereas Ask takes it for a
    // device out of range.
    if (received != IrStatus::Ok)
        return received == IrStatus::PeerClosed ? IrStatus::Refused : received;
    if (answer != std::string(1, kAccepted))
        return IrStatus::Refused;
    Out = std::move(session);
    return IrStatus::Ok;
}

IrStatus IrConnection::Send(std::string_view Packet) {
    if (!IsOpen() || Packet.empty())
        return IrStatus::IoError;
    // Without MSG_NOSIGNAL a send to a closed peer would raise SIGPIPE, which by default ends the
    // process.
    const ssize_t sent = ::send(fd_, Packet.data(), Packet.size(), MSG_NOSIGNAL);
    if (sent == static_cast<ssize_t>(Packet.size()))
        return IrStatus::Ok;
    return (errno == EPIPE || errno == ECONNRESET) ? IrStatus::PeerClosed : IrStatus::IoError;
}

IrStatus IrConnection::Receive(std::string& Packet, std::chrono::milliseconds Timeout,
                               const std::atomic<bool>* Stop, std::size_t MaxBytes) {
    Packet.clear();
    if (!IsOpen())
        return IrStatus::IoError;
    // The steady clock keeps changes of the system time from stretching or cutting the wait. An
    // interrupted poll goes round again with the time that is left.
    const auto deadline = std::chrono::steady_clock::now() + Timeout;
    for (;;) {
        if (Stop && Stop->load())
            return IrStatus::Stopped;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // With a Stop flag the wait is cut into slices: a timeout of 25 ms polls for about 10, 10
        // and 4 ms, then once more without waiting.
        const auto slice = Stop ? std::min(left, kStopPollSlice) : left;
        pollfd waiting{fd_, POLLIN, 0};
        // A negative timeout would make poll wait without end, hence the floor of 0. A Timeout of
        // zero still gets one look at the socket.
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::max<long long>(slice.count(), 0)));
        if (ready < 0 && errno != EINTR)
            return IrStatus::IoError;
        if (ready > 0) {
            // At least one byte, because a receive into an empty buffer would return 0 and look
            // like a close.
            Packet.resize(std::max<std::size_t>(MaxBytes, 1));
            const ssize_t got = ::recv(fd_, Packet.data(), Packet.size(), 0);
            if (got < 0) {
                Packet.clear();
                return errno == ECONNRESET ? IrStatus::PeerClosed : IrStatus::IoError;
            }
            Packet.resize(static_cast<std::size_t>(got));
            // Zero bytes can stand for a close because Send refuses empty packets.
            return got == 0 ? IrStatus::PeerClosed : IrStatus::Ok;
        }
        if (left <= std::chrono::milliseconds::zero())
            return IrStatus::TimedOut;
    }
}

bool IrConnection::PeerClosed() const {
    if (!IsOpen())
        return true;
    pollfd waiting{fd_, POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0)
        return false;
    char byte;
    // Peeking leaves a queued packet for Receive. While one is queued the result is 1, so a close
    // shows only after the queue is drained.
    return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void IrConnection::Close() {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

IrDevicePort::IrDevicePort(int listenFd, std::string path, IrDeviceAnnouncement announcement)
    : listenFd_(listenFd), path_(std::move(path)), announcement_(std::move(announcement)) {}

std::unique_ptr<IrDevicePort> IrDevicePort::Open(const std::string& Folder,
                                                 IrDeviceAnnouncement Announcement) {
    const std::string path = DevicePath(Folder, Announcement.Info.DeviceId);
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        // No system call has failed here, so errno is set by hand for the caller.
        errno = ENAMETOOLONG;
        return nullptr;
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    // A device of the same id in range keeps its place; a socket left by one that ended is cleared.
    IrConnection probe(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    // A successful connect proves that someone listens. That device's AcceptOne sees the probe as
    // a caller that closed without a request and returns nullopt.
    if (probe.IsOpen() && ::connect(probe.Fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::close(fd);
        errno = EADDRINUSE;
        return nullptr;
    }
    ::unlink(path.c_str());
    // bind creates the socket file with the umask applied, so this leaves access to the owner
    // alone. The umask belongs to the whole process and is therefore put back at once.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, kListenBacklog) != 0) {
        // Saved because close may change the errno that the caller reads.
        const int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    return std::unique_ptr<IrDevicePort>(new IrDevicePort(fd, path, std::move(Announcement)));
}

// Closing a socket does not remove its file; without the unlink enumeration would keep finding the
// name.
IrDevicePort::~IrDevicePort() {
    ::close(listenFd_);
    ::unlink(path_.c_str());
}

std::optional<IrConnection> IrDevicePort::AcceptOne() {
    // Blocks while no caller waits, so poll ListenFd first if that matters. On every path but the
    // accepted one, the destructor of caller ends the session.
    IrConnection caller(::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (!caller.IsOpen() || !PeerIsSameUser(caller.Fd()))
        return std::nullopt;
    std::string request;
    if (caller.Receive(request, kSessionAnswerTime) != IrStatus::Ok || request.empty())
        return std::nullopt;
    const std::string_view body = std::string_view(request).substr(1);
    switch (request[0]) {
    case kAskInfo: {
        std::string answer(1, kInfoAnswer);
        PutBigEndian(answer, announcement_.Info.DeviceId, 4);
        PutBigEndian(answer, announcement_.Info.Hints, 2);
        answer += announcement_.Info.Nickname;
        caller.Send(answer);
        return std::nullopt;
    }
    case kAskIas: {
        // Without a NUL the whole body is the class name and the attribute is empty.
        const std::size_t split = body.find('\0');
        const auto key = std::make_pair(
            std::string(body.substr(0, split)),
            split == std::string_view::npos ? std::string() : std::string(body.substr(split + 1)));
        const auto entry = announcement_.Ias.find(key);
        // A value of 13 is sent as 'V' 00 00 00 0D, the five bytes QueryIas expects.
        std::string answer(1, entry == announcement_.Ias.end() ? kIasNone : kIasValue);
        if (entry != announcement_.Ias.end())
            PutBigEndian(answer, static_cast<uint32_t>(entry->second), 4);
        caller.Send(answer);
        return std::nullopt;
    }
    case kAskConnect:
        // The separate test for an empty service is needed because an empty request body would
        // equal it.
        if (announcement_.Service.empty() || body != announcement_.Service) {
            caller.Send(std::string(1, kRefused));
            return std::nullopt;
        }
        // Must be the first packet sent, as the caller's Connect reads it before any data.
        if (caller.Send(std::string(1, kAccepted)) != IrStatus::Ok)
            return std::nullopt;
        return caller;
    default:
        return std::nullopt;
    }
}

} // namespace platform
