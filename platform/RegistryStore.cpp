#include "RegistryStore.h"

#include "AtomicFile.h"
#include "RegeditFormat.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>
#include <ctime>
#include <mutex>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

QString RootName(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? u"HKEY_CURRENT_USER"_s : u"HKEY_LOCAL_MACHINE"_s;
}

// What tells one version of the file from another without reading it; a missing
// file has a stamp of its own.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileStamp Of(const struct stat& info) {
        return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }
    bool operator==(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileStamp StampOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? FileStamp::Of(info) : FileStamp{};
}

// File times advance in coarse steps, so a change within the step after a read
// may keep every part of the stamp. A file that new is compared by its content.
constexpr time_t kStampSettleSeconds = 2;

// One root's file as last read, and its parsed tree.
struct CachedFile {
    bool loaded = false;
    QString path;
    FileStamp stamp;
    bool stampTrusted = false;
    QByteArray content;
    RegTree tree;
};

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

CachedFile& Cached(RegistryRoot root) {
    static std::array<CachedFile, 2> files;
    return files[root == RegistryRoot::CurrentUser ? 0 : 1];
}

// The root's tree as the file now holds it; parses only when the file changed.
// Callers hold the cache mutex.
const RegTree& Load(RegistryRoot root) {
    CachedFile& cached = Cached(root);
    const QString path = RegistryFilePath(root);
    const bool samePath = cached.loaded && cached.path == path;
    if (samePath && cached.stampTrusted && StampOf(path) == cached.stamp)
        return cached.tree;

    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    FileStamp stamp;
    QByteArray content;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        struct stat info {};
        if (::fstat(file.handle(), &info) == 0)
            stamp = FileStamp::Of(info);
        content = file.readAll();
    }
    // A missing or unreadable file reads as empty, as an empty file does.
    if (!samePath || content != cached.content) {
        cached.tree = ParseRegedit(QString::fromUtf8(content), RootName(root));
        cached.content = content;
    }
    cached.loaded = true;
    cached.path = path;
    cached.stamp = stamp;
    cached.stampTrusted = !stamp.exists || stamp.modified.tv_sec + kStampSettleSeconds < readAt.tv_sec;
    return cached.tree;
}

// This process's writes are read back from the file, as any other change is.
bool Save(RegistryRoot root, const RegTree& tree) {
    Cached(root).loaded = false;
    return WriteFileAtomically(RegistryFilePath(root), FormatRegedit(tree, RootName(root)).toUtf8());
}

} // namespace

QString RegistryFilePath(RegistryRoot root) {
    const QString fileName = RootName(root) + u".reg"_s;
    const QString testDir = qEnvironmentVariable("MORVALE_CONFIG_DIR");
    if (!testDir.isEmpty())
        return QDir(testDir).filePath(fileName);
    if (root == RegistryRoot::LocalMachine)
        return u"/etc/morvale/"_s + fileName;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/morvale"_s)
        .filePath(fileName);
}

bool RegKeyExists(RegistryRoot root, const QString& key) {
    std::lock_guard lock(CacheMutex());
    return Load(root).find(key) != nullptr;
}

std::optional<RegValue> RegReadValue(RegistryRoot root, const QString& key, const QString& name) {
    std::lock_guard lock(CacheMutex());
    const RegKey* k = Load(root).find(key);
    const RegValue* v = k ? k->find(name) : nullptr;
    return v ? std::optional(*v) : std::nullopt;
}

bool RegWriteValue(RegistryRoot root, const QString& key, const QString& name, const RegValue& value) {
    std::lock_guard lock(CacheMutex());
    RegTree tree = Load(root);
    tree.create(key).set(name, value);
    return Save(root, tree);
}

bool RegCreateKey(RegistryRoot root, const QString& key) {
    std::lock_guard lock(CacheMutex());
    RegTree tree = Load(root);
    tree.create(key);
    return Save(root, tree);
}

bool RegDeleteKey(RegistryRoot root, const QString& key) {
    std::lock_guard lock(CacheMutex());
    RegTree tree = Load(root);
    return tree.eraseTree(key) && Save(root, tree);
}

bool RegDeleteValue(RegistryRoot root, const QString& key, const QString& name) {
    std::lock_guard lock(CacheMutex());
    RegTree tree = Load(root);
    if (!tree.find(key))
        return false;
    if (!tree.create(key).erase(name))
        return false;
    return Save(root, tree);
}

} // namespace platform
