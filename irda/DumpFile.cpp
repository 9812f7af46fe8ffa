/*
 * Streams bytes into a freshly truncated file through a raw descriptor and keeps the errno of a
 * failed step for the caller.
 */
#include "DumpFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace irda {

DumpFile::DumpFile(const std::string& Path)
    : fd_(::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
    if (fd_ < 0)
        error_ = errno;
}

DumpFile::~DumpFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool DumpFile::Write(std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t written = ::write(fd_, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno, so EIO is stored and the loop cannot spin without
        // progress.
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            return false;
        }
        // A write may take only part of the bytes; the rest goes round again.
        Bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace irda
