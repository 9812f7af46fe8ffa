/*
 * Gives tests a plain way to talk to the simulator, over a pseudo-terminal or a connection on the
 * medium. Failures do not throw: reads return what has arrived, and Exchange returns a text in
 * angle brackets that shows up in a comparison.
 */
#include "SimClients.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyLine::PtyLine(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0)
        return;
    // Raw mode keeps the terminal from echoing, translating line ends or acting on control bytes,
    // and the flush drops what was left in the line.
    termios raw{};
    ::tcgetattr(fd_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd_, TCSANOW, &raw);
    ::tcflush(fd_, TCIOFLUSH);
}

PtyLine::~PtyLine() {
    if (fd_ >= 0)
        ::close(fd_);
}

void PtyLine::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
        // An error ends the write silently with the rest unsent.
        if (wrote <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

std::string PtyLine::Read(std::size_t count, std::chrono::milliseconds timeout) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd_, POLLIN, 0};
        // The time left is checked first because poll takes a negative timeout as waiting without
        // end.
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        // Never takes more than was asked for, so later bytes stay in the line for the next read.
        const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::string PtyLine::ReadUntilSilence(std::chrono::milliseconds silence) {
    std::string bytes;
    for (;;) {
        pollfd waiting{fd_, POLLIN, 0};
        // The wait starts afresh after each piece that arrives.
        if (::poll(&waiting, 1, static_cast<int>(silence.count())) <= 0)
            return bytes;
        char buffer[4096];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string Exchange(platform::IrConnection& connection, std::string_view frame) {
    // Built by count, since a literal "\0" would give an empty string.
    if (connection.Send(std::string(1, '\0') + std::string(frame)) != platform::IrStatus::Ok)
        return "<not sent>";
    std::string packet;
    if (connection.Receive(packet, std::chrono::seconds(3)) != platform::IrStatus::Ok || packet.empty())
        return "<no reply>";
    return packet.substr(1);
}
