#include "DumpFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace ui {

std::vector<DumpFile> ListDumpFiles(const QString& folder) {
    // An empty path would name the working folder.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.tmp")}, QDir::Files, QDir::NoSort);
    // Equal names but for case keep one order from run to run.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    std::vector<DumpFile> dumps;
    dumps.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        dumps.push_back({name.section(u'.', 0, 0).toUpper(), dir.filePath(name)});
    return dumps;
}

std::optional<QString> DeleteDumpFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace ui
