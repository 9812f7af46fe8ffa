/*
 * Binds a registry root and key once and passes typed reads and writes on with them. The key is
 * built from modGlobal.RegistryBase at construction, so a later change of the base does not reach
 * an existing store.
 */
#include "SettingsStore.h"

#include "core/GlobalState.h"

SettingsStore::SettingsStore(RegistryRoot root, const QString& subkey)
    : root_(root), key_(subkey.isEmpty() ? modGlobal.RegistryBase : modGlobal.RegistryBase + u'\\' + subkey) {
}

std::optional<int32_t> SettingsStore::DWord(const QString& name) const {
    bool success = false;
    const int32_t value = registry_.RegDWord(root_, key_, name, success);
    return success ? std::optional(value) : std::nullopt;
}

bool SettingsStore::Flag(const QString& name, bool whenMissing) const {
    const auto value = DWord(name);
    // Any value but 0 counts as true, and whenMissing also stands in when DWord could not read the
    // value.
    return value ? *value != 0 : whenMissing;
}

QString SettingsStore::String(const QString& name) const {
    bool success = false;
    return registry_.RegString(root_, key_, name, success);
}

void SettingsStore::SetDWord(const QString& name, int32_t value) const {
    bool success = false;
    registry_.SetRegDWord(root_, key_, name, success, value);
}

void SettingsStore::SetFlag(const QString& name, bool value) const {
    SetDWord(name, value ? 1 : 0);
}

void SettingsStore::SetString(const QString& name, const QString& value) const {
    bool success = false;
    registry_.SetRegString(root_, key_, name, success, value);
}
