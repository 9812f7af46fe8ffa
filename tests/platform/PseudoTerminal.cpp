/*
 * Makes a pseudo-terminal pair and plays the far end of a serial line on it. Bytes pass through
 * the controller descriptor, which HangUp() closes, while a second descriptor on the device end
 * serves to read back the line settings.
 */
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int kReceiveTimeoutMs = 1000;
}

PseudoTerminal::PseudoTerminal() {
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    device_ = QString::fromLocal8Bit(::ptsname(controller_));
    observer_ = ::open(::ptsname(controller_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw mode keeps the terminal layer from echoing, translating line ends or treating bytes as
    // control characters.
    termios tio{};
    ::tcgetattr(controller_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(controller_, TCSANOW, &tio);
}

PseudoTerminal::~PseudoTerminal() {
    HangUp();
    if (observer_ >= 0)
        ::close(observer_);
}

termios PseudoTerminal::DeviceSettings() const {
    termios tio{};
    EXPECT_EQ(::tcgetattr(observer_, &tio), 0);
    return tio;
}

void PseudoTerminal::HangUp() {
    if (controller_ >= 0)
        ::close(controller_);
    // Resetting to -1 lets the destructor run after an explicit HangUp() without closing the
    // descriptor twice.
    controller_ = -1;
}

void PseudoTerminal::Send(const std::string& bytes) const {
    ASSERT_EQ(::write(controller_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string PseudoTerminal::Receive(size_t count) const {
    std::string bytes;
    pollfd entry{controller_, POLLIN, 0};
    // The timeout starts anew with each wait. The result may be shorter than count, or longer,
    // since a read takes what is there.
    while (bytes.size() < count && ::poll(&entry, 1, kReceiveTimeoutMs) > 0) {
        char chunk[256];
        const ssize_t n = ::read(controller_, chunk, sizeof chunk);
        if (n <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
}
