/*
 * Finds a device's owning group through its file status and the group database.
 */
#include "SerialPermission.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>

#include <vector>

namespace platform {

QString SerialDeviceGroup(const QString& device) {
    struct stat info {};
    if (::stat(QFile::encodeName(device).constData(), &info) != 0)
        return {};
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    // getgrgid_r can return 0 and still find no entry, so found is tested too; the group number
    // then serves as text.
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString::number(info.st_gid);
    return QString::fromLocal8Bit(found->gr_name);
}

} // namespace platform
