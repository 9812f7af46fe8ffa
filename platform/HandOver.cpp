/*
 * Passes one text from a second process to a running one over a Unix stream socket and tells the
 * sender when it has been dealt with. SendHandOver connects, writes the UTF-8 bytes, half-closes
 * the socket to mark the end and waits for a one-byte answer. On the other side Listen hooks the
 * socket into the Qt event loop, Accept makes a Connection for a peer, and Receive collects bytes
 * until the end of the stream, runs the handler and answers before Drop frees the connection.
 */
#include "HandOver.h"

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A command line is short; anything larger is no hand-over.
constexpr qsizetype kMaxTextBytes = 64 * 1024;
// Sent by Receive after the handler returned; a connection closed without it tells SendHandOver
// that the text was not handled.
constexpr char kHandled = '\x06';
constexpr int kBacklog = 4;

std::optional<sockaddr_un> AddressOf(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminating zero, which the zeroed struct supplies; Linux
    // has 108 bytes here, so 107 fit.
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

// Waits for the descriptor to become ready; false on time-out or error.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
    pollfd entry{fd, events, 0};
    int result;
    // A signal restarts the wait with the full timeout. A hang-up or error also makes poll return
    // above zero; the send or recv that follows then reports it.
    do
        result = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    while (result < 0 && errno == EINTR);
    return result > 0;
}

bool WriteAll(int fd, const char* data, size_t size, std::chrono::milliseconds timeout) {
    while (size > 0) {
        // send may take only part of the data, so the loop moves on by n. MSG_NOSIGNAL turns a
        // vanished peer into an error return instead of a SIGPIPE, which would by default end the
        // process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, timeout))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The credentials come from the kernel, not from the peer's own words; if they cannot be read,
    // the peer counts as another user.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

} // namespace

QString HandOverSocketPath(const QString& folder, const QString& caption) {
    if (folder.isEmpty())
        return {};
    QString name;
    // Both instances must arrive at the same name, so it depends on the caption alone: "My App
    // 2.0" gives My_App_2.0.socket.
    for (const QChar c : caption)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' ? c : QChar(u'_');
    const QString path = folder + u'/' + name + u".socket"_s;
    return AddressOf(path) ? path : QString();
}

bool SendHandOver(const QString& socketPath, const QString& text, std::chrono::milliseconds timeout) {
    const auto address = AddressOf(socketPath);
    const QByteArray bytes = text.toUtf8();
    if (!address || bytes.size() > kMaxTextBytes)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool handled = false;
    // No length is sent, so shutdown marks the end of the text: the server's recv returns 0 while
    // this side can still read the answer. The last wait spans the handler's whole run, so timeout
    // has to allow for it.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
        WriteAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()), timeout) &&
        ::shutdown(fd, SHUT_WR) == 0 && WaitFor(fd, POLLIN, timeout)) {
        char answer = 0;
        handled = ::recv(fd, &answer, 1, 0) == 1 && answer == kHandled;
    }
    ::close(fd);
    return handled;
}

struct HandOverServer::Notifier {
    QSocketNotifier notifier;
    explicit Notifier(int fd) : notifier(fd, QSocketNotifier::Read) {}
};

struct HandOverServer::Connection {
    int fd = -1;
    QByteArray received;
    QSocketNotifier* notifier = nullptr; // deleted later: it may be the sender of the running slot
};

HandOverServer::HandOverServer() = default;

HandOverServer::~HandOverServer() {
    Close();
}

bool HandOverServer::Listen(const QString& socketPath, Handler handler) {
    Close();
    const auto address = AddressOf(socketPath);
    if (!address)
        return false;
    // Non-blocking, so an Accept that finds no peer waiting returns to the event loop instead of
    // stalling it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The caller holds the instance lock, so a socket there is left by an ended instance.
    ::unlink(address->sun_path);
    // The mask gives the socket file mode 0600 from the moment bind creates it. It applies to the
    // whole process, so it is put back at once.
    const mode_t previousMask = ::umask(0177);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(previousMask);
    if (!bound || ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return false;
    }
    // Members are set only once listening works, so a negative fd_ keeps meaning that Close has no
    // socket to close or unlink.
    fd_ = fd;
    path_ = socketPath;
    handler_ = std::move(handler);
    notifier_ = std::make_unique<Notifier>(fd_);
    QObject::connect(&notifier_->notifier, &QSocketNotifier::activated, [this] { Accept(); });
    return true;
}

void HandOverServer::Close() {
    while (!connections_.empty())
        Drop(*connections_.front());
    if (fd_ < 0)
        return;
    // The notifier goes before its descriptor is closed, so Qt does not watch a closed or reused
    // number.
    notifier_.reset();
    ::close(fd_);
    ::unlink(QFile::encodeName(path_).constData());
    fd_ = -1;
    path_.clear();
}

void HandOverServer::Accept() {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    if (!SameUser(fd)) {
        ::close(fd);
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    // The raw pointer stays valid while the list owns the Connection, since moving the unique_ptr
    // does not move the object; Drop disables the notifier before freeing it.
    Connection* raw = connection.get();
    QObject::connect(connection->notifier, &QSocketNotifier::activated, [this, raw] { Receive(*raw); });
    connections_.push_back(std::move(connection));
}

void HandOverServer::Receive(Connection& connection) {
    char chunk[4096];
    // Reads until the socket has nothing left. A 10000-byte text takes at least three reads (4096,
    // 4096, 1808), and received keeps the parts if EAGAIN ends the call in between.
    for (;;) {
        const ssize_t n = ::recv(connection.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            connection.received.append(chunk, n);
            if (connection.received.size() > kMaxTextBytes)
                return Drop(connection);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return; // more to come
        if (n < 0)
            return Drop(connection);
        break; // the sender has sent everything
    }
    // The handler may run a modal window; this connection must not fire meanwhile.
    connection.notifier->setEnabled(false);
    if (handler_)
        handler_(QString::fromUtf8(connection.received));
    // The handler may have closed the server, and with it this connection.
    const bool stillOpen =
        std::any_of(connections_.begin(), connections_.end(),
                    [&](const std::unique_ptr<Connection>& c) { return c.get() == &connection; });
    // The connection is already freed in this case, so not even its descriptor may be touched.
    if (!stillOpen)
        return;
    ::send(connection.fd, &kHandled, 1, MSG_NOSIGNAL);
    Drop(connection);
}

void HandOverServer::Drop(Connection& connection) {
    connection.notifier->setEnabled(false);
    connection.notifier->deleteLater();
    ::close(connection.fd);
    // Destroys the Connection, so the reference is dead from here on and callers must not use it
    // again.
    connections_.remove_if([&](const std::unique_ptr<Connection>& c) { return c.get() == &connection; });
}

} // namespace platform
