/*
 * Makes the folder if needed, then accepts it only after checking what is really at that path.
 */
#include "RuntimeFolder.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

QString PrivateRuntimeFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        return {};
    const QString folder = base + u"/morvale"_s;
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    // lstat does not follow a symbolic link, so a link fails the directory test. Group or other
    // permission bits also refuse the folder: 0700 passes, 0750 does not.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 0077) != 0)
        return {};
    return folder;
}

} // namespace platform
