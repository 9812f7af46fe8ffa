/*
 * Uses a non-blocking exclusive flock as the sign of a running instance; the open descriptor
 * carries the lock.
 */
#include "InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

InstanceLock::Outcome InstanceLock::Acquire(const QString& folder) {
    if (fd_ >= 0)
        return Outcome::Acquired;
    if (folder.isEmpty())
        return Outcome::Unavailable;
    const QByteArray path = QFile::encodeName(folder + u"/instance.lock"_s);
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would
    // prolong the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Acquired;
}

} // namespace platform
