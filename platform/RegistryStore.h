#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The registry of the original, kept as two key trees (one per root) in text
// files of the REGEDIT4 export format. Key paths and value names compare without
// regard to case, as they did there. Every write rewrites its root's file
// atomically. Reads keep the parsed tree and parse the file again only once it
// changed on disk or this process wrote it. MORVALE_CONFIG_DIR puts both files into one folder (for tests).
namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

enum class RegValueKind : uint32_t { String = 1, ExpandString = 2, Binary = 3, DWord = 4 };

struct RegValue {
    RegValueKind kind = RegValueKind::String;
    QString text;        // String and ExpandString
    uint32_t number = 0; // DWord
    QByteArray bytes;    // Binary

    static RegValue String(const QString& text) { return {RegValueKind::String, text, 0, {}}; }
    static RegValue ExpandString(const QString& text) { return {RegValueKind::ExpandString, text, 0, {}}; }
    static RegValue DWord(uint32_t number) { return {RegValueKind::DWord, {}, number, {}}; }
    static RegValue Binary(const QByteArray& bytes) { return {RegValueKind::Binary, {}, 0, bytes}; }
    bool operator==(const RegValue&) const = default;
};

QString RegistryFilePath(RegistryRoot root);

bool RegKeyExists(RegistryRoot root, const QString& key);
// An empty name addresses the key's default value.
std::optional<RegValue> RegReadValue(RegistryRoot root, const QString& key, const QString& name);
// Creates the whole key path when it is missing. False when the file cannot be written.
bool RegWriteValue(RegistryRoot root, const QString& key, const QString& name, const RegValue& value);
// Creates the whole key path when it is missing. False when the file cannot be written.
bool RegCreateKey(RegistryRoot root, const QString& key);
// Removes the key with all its subkeys. False when it does not exist or the file cannot be written.
bool RegDeleteKey(RegistryRoot root, const QString& key);
// False when the key or the value does not exist or the file cannot be written.
bool RegDeleteValue(RegistryRoot root, const QString& key, const QString& name);

} // namespace platform
