/*
 * Wraps the registry store, INI files and desktop file types in one calling pattern. Each method
 * runs its access inside TrapAndContinue with a position number for the error box. Results are
 * preset to failure, zero or empty text before the trapped block, so an error inside it leaves
 * that preset for the caller. A return within a block leaves only the block, and the method still
 * returns its result.
 */
#include "clsRegistry.h"

#include "core/ErrorBox.h"
#include "platform/DesktopFileType.h"
#include "platform/IniFile.h"

using namespace platform;

namespace {
namespace Position {
// Some numbers serve two members: 10403 stands for RegDWordWrite and RegBinValue, 10406 for
// IniWrite and FileExtension.
constexpr int32_t RegStringRead = 10400;
constexpr int32_t RegStringWrite = 10401;
constexpr int32_t RegDWordRead = 10402;
constexpr int32_t RegDWordWrite = 10403;
constexpr int32_t RegBinValue = 10403;
constexpr int32_t DelKey = 10404;
constexpr int32_t IniRead = 10405;
constexpr int32_t IniWrite = 10406;
constexpr int32_t FileExtension = 10406;
} // namespace Position
} // namespace

// The unnamed reference argument is left untouched. A missing value, a value of another kind and a
// trapped error all give an empty string.
QString clsRegistry::RegString(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool&) const {
    QString result;
    TrapAndContinue(Position::RegStringRead, [&] {
        const auto value = RegReadValue(hKey, Key, ValueName);
        if (!value || value->kind != RegValueKind::String)
            return;
        const QString& text = value->text;
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        // Text ends at the first NUL and is trimmed after the cut, so "abc", a space, NUL and
        // "def" give "abc".
        result = (nul < 0 ? text : text.left(nul)).trimmed();
    });
    return result;
}

void clsRegistry::SetRegString(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool& Success,
                               const QString& value) const {
    Success = false;
    TrapAndContinue(Position::RegStringWrite,
                    [&] { Success = RegWriteValue(hKey, Key, ValueName, RegValue::String(value)); });
}

// Success tells a stored 0 from a missing value or one of another kind, since all of them return
// 0.
int32_t clsRegistry::RegDWord(RegistryRoot hKey, const QString& Key, const QString& ValueName,
                              bool& Success) const {
    Success = false;
    int32_t result = 0;
    TrapAndContinue(Position::RegDWordRead, [&] {
        const auto value = RegReadValue(hKey, Key, ValueName);
        if (!value || value->kind != RegValueKind::DWord)
            return;
        // The bits are taken as signed: a stored 0xFFFFFFFF comes back as -1.
        result = static_cast<int32_t>(value->number);
        Success = true;
    });
    return result;
}

void clsRegistry::SetRegDWord(RegistryRoot hKey, const QString& Key, const QString& ValueName, bool& Success,
                              int32_t value) const {
    Success = false;
    TrapAndContinue(Position::RegDWordWrite, [&] {
        // A negative number is stored as its unsigned bit pattern, which RegDWord turns back into
        // the same number.
        Success = RegWriteValue(hKey, Key, ValueName, RegValue::DWord(static_cast<uint32_t>(value)));
    });
}

void clsRegistry::RegBinValue(RegistryRoot hKey, const QString& Key, const QString& ValueName,
                              uint8_t value) const {
    TrapAndContinue(Position::RegBinValue, [&] {
        // Stores exactly one byte. The result of the write is dropped because this member has no
        // Success argument.
        RegWriteValue(hKey, Key, ValueName, RegValue::Binary(QByteArray(1, static_cast<char>(value))));
    });
}

void clsRegistry::DelKey(RegistryRoot hKey, const QString& Key, bool& Success,
                         const QString& ValueName) const {
    Success = false;
    TrapAndContinue(Position::DelKey, [&] { Success = RegDeleteValue(hKey, Key, ValueName); });
}

QString clsRegistry::iniFile(const QString& FileName, const QString& Section, const QString& Entry,
                             bool& Success) const {
    Success = false;
    QString result;
    TrapAndContinue(Position::IniRead, [&] {
        const auto value = IniRead(FileName, Section, Entry);
        // An entry that is present but empty counts as not found, so Success stays false for both.
        if (!value || value->isEmpty())
            return;
        result = *value;
        Success = true;
    });
    return result;
}

void clsRegistry::SetIniFile(const QString& FileName, const QString& Section, const QString& Entry,
                             bool& Success, const QString& value) const {
    Success = false;
    TrapAndContinue(Position::IniWrite, [&] { Success = IniWrite(FileName, Section, Entry, value); });
}

// Success means that the type is registered afterwards, whether this call wrote it or found it
// already there.
void clsRegistry::RegFileExtension(const QString& FileType, const QString& AppExe,
                                   const QStringList& Extensions, int16_t IconIndex, bool& Success) const {
    Success = false;
    TrapAndContinue(Position::FileExtension, [&] {
        const DesktopFileTypeEntry registered = ReadDesktopFileType(FileType);
        const QString icon = ProgramIconPath(AppExe, IconIndex);
        // A failed write is reported, so the caller never takes an unregistered type for a registered one.
        Success = (!registered.Command.isEmpty() && registered.Icon == icon) ||
                  WriteDesktopFileType(FileType, AppExe, icon, Extensions);
    });
}
