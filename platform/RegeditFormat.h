#pragma once

#include "RegistryStore.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace platform {

struct RegKey {
    QString path; // as first written, without the root
    std::vector<std::pair<QString, RegValue>> values;

    const RegValue* find(const QString& name) const;
    void set(const QString& name, const RegValue& value);
    bool erase(const QString& name);
};

// One root's key tree. Creating a key creates its ancestors, as the registry does.
class RegTree {
public:
    const RegKey* find(const QString& path) const;
    RegKey& create(const QString& path);
    // Removes the key with all its subkeys; false when it does not exist.
    bool eraseTree(const QString& path);
    const std::map<QString, RegKey>& keys() const { return keys_; }

private:
    std::map<QString, RegKey> keys_; // by folded path
};

// REGEDIT4 text of one root: sections "[<rootName>\<key path>]", values as
// "name"="text", "name"=dword:0000002a, "name"=hex:01,02, "name"=hex(2):...,00
// and @ for the default value. Lines of other roots and lines that cannot be
// read are skipped, so a damaged file loses only what is damaged.
QString FormatRegedit(const RegTree& tree, const QString& rootName);
RegTree ParseRegedit(const QString& text, const QString& rootName);

} // namespace platform
