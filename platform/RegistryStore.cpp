#include "RegistryStore.h"

#include "AtomicFile.h"
#include "RegeditFormat.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

QString RootName(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? u"HKEY_CURRENT_USER"_s : u"HKEY_LOCAL_MACHINE"_s;
}

RegTree Load(RegistryRoot root) {
    QFile file(RegistryFilePath(root));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseRegedit(QString::fromUtf8(file.readAll()), RootName(root));
}

bool Save(RegistryRoot root, const RegTree& tree) {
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
    return Load(root).find(key) != nullptr;
}

std::optional<RegValue> RegReadValue(RegistryRoot root, const QString& key, const QString& name) {
    const RegTree tree = Load(root);
    const RegKey* k = tree.find(key);
    const RegValue* v = k ? k->find(name) : nullptr;
    return v ? std::optional(*v) : std::nullopt;
}

bool RegWriteValue(RegistryRoot root, const QString& key, const QString& name, const RegValue& value) {
    RegTree tree = Load(root);
    tree.create(key).set(name, value);
    return Save(root, tree);
}

bool RegCreateKey(RegistryRoot root, const QString& key) {
    RegTree tree = Load(root);
    tree.create(key);
    return Save(root, tree);
}

bool RegDeleteKey(RegistryRoot root, const QString& key) {
    RegTree tree = Load(root);
    return tree.eraseTree(key) && Save(root, tree);
}

bool RegDeleteValue(RegistryRoot root, const QString& key, const QString& name) {
    RegTree tree = Load(root);
    if (!tree.find(key))
        return false;
    if (!tree.create(key).erase(name))
        return false;
    return Save(root, tree);
}

} // namespace platform
