#pragma once

#include "core/clsRegistry.h"

#include <QString>

#include <cstdint>
#include <optional>

// Typed reads and writes of the program's values under RegistryBase (or one of
// its subkeys), as the settings load and save use them.
class SettingsStore {
public:
    explicit SettingsStore(RegistryRoot root, const QString& subkey = {});

    // nullopt when the value is missing or of another kind.
    std::optional<int32_t> DWord(const QString& name) const;
    bool Flag(const QString& name, bool whenMissing) const;
    QString String(const QString& name) const;

    void SetDWord(const QString& name, int32_t value) const;
    void SetFlag(const QString& name, bool value) const;
    void SetString(const QString& name, const QString& value) const;

private:
    clsRegistry registry_;
    RegistryRoot root_;
    QString key_;
};
