#pragma once

#include "platform/RegistryStore.h"

#include <QString>
#include <QStringList>

#include <cstdint>

using platform::RegistryRoot;

// Typed access to the registry store and to INI files. Success is reported
// through the reference argument as the callers expect; a string read reports
// nothing through it. An unexpected error shows the error box with the member's
// position and the program goes on.
class clsRegistry {
public:
    QString RegString(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool& Success) const;
    void SetRegString(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool& Success,
                      const QString& value) const;
    int32_t RegDWord(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool& Success) const;
    void SetRegDWord(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool& Success,
                     int32_t value) const;
    void RegBinValue(RegistryRoot hKey, const QString& Key, const QString& ValueName, uint8_t value) const;
    // Deletes the value ValueName of the key, not the key.
    void DelKey(RegistryRoot hKey, const QString& Key, bool& Success, const QString& ValueName) const;
    QString iniFile(const QString& FileName, const QString& Section, const QString& Entry,
                    bool& Success) const;
    void SetIniFile(const QString& FileName, const QString& Section, const QString& Entry, bool& Success,
                    const QString& value) const;
    // Registers the file type with the user's desktop (not in the registry
    // store): written only while no open command is registered or the icon
    // differs. Extensions come without their dot.
    void RegFileExtension(const QString& FileType, const QString& AppExe, const QStringList& Extensions,
                          int16_t IconIndex, bool& Success) const;
};
