/*
 * Checks the registry class against the platform's value store, and the registration of a file
 * type with the desktop. Most calls take a success flag by reference, and the tests set it
 * beforehand to the opposite of what they expect wherever a stale value could hide a mistake.
 * Values are often written through one layer and read through the other, so that an error made the
 * same way in both directions would show. The file type tests point the user's data folder at a
 * temporary one and read the written files as plain text.
 */
#include "core/clsRegistry.h"
#include "platform/DesktopFileType.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::RegValue;
using platform::RegValueKind;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
constexpr auto HKCU = RegistryRoot::CurrentUser;

// Members are built in this order, so the configuration folder is in place before the registry
// object and outlives it.
struct Registry : ::testing::Test {
    testing_support::TempConfigDir dir;
    clsRegistry reg;
    bool success = false;
};

// RegString never touches the flag: it stays true after a read of a missing key and false after a
// read that finds its value.
TEST_F(Registry, StringReadsAreTrimmedAndReportNothingThroughSuccess) {
    platform::RegWriteValue(HKCU, kKey, QStringLiteral("Name"), RegValue::String(QStringLiteral("  abc  ")));
    // A value of the expandable kind reads as empty, neither expanded nor as its raw text.
    platform::RegWriteValue(HKCU, kKey, QStringLiteral("Path"),
                            RegValue::ExpandString(QStringLiteral("%HOME%")));
    // The length 5 is passed so that the zero character and "cd" are part of the stored value. The
    // read stops at the zero and gives "ab".
    platform::RegWriteValue(HKCU, kKey, QStringLiteral("Cut"),
                            RegValue::String(QString::fromUtf16(u"ab\0cd", 5)));

    success = true;
    EXPECT_EQ(reg.RegString(HKCU, kKey, QStringLiteral("Name"), success), QStringLiteral("abc"));
    EXPECT_EQ(reg.RegString(HKCU, kKey, QStringLiteral("Path"), success), QString());
    EXPECT_EQ(reg.RegString(HKCU, kKey, QStringLiteral("Cut"), success), QStringLiteral("ab"));
    EXPECT_EQ(reg.RegString(HKCU, QStringLiteral("No\\Key"), QStringLiteral("Name"), success), QString());
    EXPECT_TRUE(success);
    success = false;
    reg.RegString(HKCU, kKey, QStringLiteral("Name"), success);
    EXPECT_FALSE(success);
}

TEST_F(Registry, DWordReadsSucceedOnlyOnDWordValues) {
    platform::RegWriteValue(HKCU, kKey, QStringLiteral("Text"), RegValue::String(QStringLiteral("12")));
    // A negative number shows that the sign survives storing.
    reg.SetRegDWord(HKCU, kKey, QStringLiteral("Language"), success, -2);
    ASSERT_TRUE(success);

    EXPECT_EQ(reg.RegDWord(HKCU, kKey, QStringLiteral("Language"), success), -2);
    EXPECT_TRUE(success);
    // The text "12" is not converted: another kind of value gives 0 and clears the flag, which is
    // true from the read before.
    EXPECT_EQ(reg.RegDWord(HKCU, kKey, QStringLiteral("Text"), success), 0);
    EXPECT_FALSE(success);
    // Set again, because the failed read above left it false and the missing key has to clear it
    // itself.
    success = true;
    EXPECT_EQ(reg.RegDWord(HKCU, QStringLiteral("No\\Key"), QStringLiteral("Language"), success), 0);
    EXPECT_FALSE(success);
}

TEST_F(Registry, WritesCreateTheKeyPathAndStoreTheirKind) {
    // Neither "Open" nor "lstInfo" exists yet, so the write has to create both levels.
    const QString deep = kKey + QStringLiteral("\\Open\\lstInfo");
    reg.SetRegString(HKCU, deep, QStringLiteral("Empty"), success, QString());
    EXPECT_TRUE(success);
    reg.RegBinValue(HKCU, deep, QStringLiteral("Flag"), 0xA5);

    // Read past the class, since the kind is what matters here: an empty string must be a stored
    // String value and not an absent one.
    const auto empty = platform::RegReadValue(HKCU, deep, QStringLiteral("Empty"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->kind, RegValueKind::String);
    EXPECT_TRUE(empty->text.isEmpty());
    // The byte is above 127, hence the cast to char, and it has to be stored as exactly one byte.
    EXPECT_EQ(platform::RegReadValue(HKCU, deep, QStringLiteral("Flag")),
              RegValue::Binary(QByteArray(1, static_cast<char>(0xA5))));
}

TEST_F(Registry, DelKeyDeletesOneValue) {
    reg.SetRegString(HKCU, kKey, QStringLiteral("A"), success, QStringLiteral("1"));
    // Despite its name the call removes the value "A" and leaves the key, which still exists when
    // its last value is gone. A second call finds nothing and reports a failure.
    reg.DelKey(HKCU, kKey, success, QStringLiteral("A"));
    EXPECT_TRUE(success);
    reg.DelKey(HKCU, kKey, success, QStringLiteral("A"));
    EXPECT_FALSE(success);
    EXPECT_TRUE(platform::RegKeyExists(HKCU, kKey));
}

TEST_F(Registry, IniEntriesThatAreEmptyReadAsFailures) {
    const QString file = dir.FilePath(QStringLiteral("x.ini"));
    reg.SetIniFile(file, QStringLiteral("S"), QStringLiteral("Full"), success, QStringLiteral("v"));
    EXPECT_TRUE(success);
    // Storing an empty text and reading it back does not end in success, so a caller cannot tell
    // this entry from a failed read by the flag.
    reg.SetIniFile(file, QStringLiteral("S"), QStringLiteral("Empty"), success, QString());

    EXPECT_EQ(reg.iniFile(file, QStringLiteral("S"), QStringLiteral("Full"), success), QStringLiteral("v"));
    EXPECT_TRUE(success);
    EXPECT_EQ(reg.iniFile(file, QStringLiteral("S"), QStringLiteral("Empty"), success), QString());
    EXPECT_FALSE(success);
}

// The user's desktop data folder, pointed at a folder of the test's own.
struct DesktopFileTypes : Registry {
    QTemporaryDir data;
    // This initializer runs before the constructor's body, so it holds the value from before the
    // change.
    QByteArray previous = qgetenv("XDG_DATA_HOME");
    DesktopFileTypes() { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    ~DesktopFileTypes() override { qputenv("XDG_DATA_HOME", previous); }

    // The files carry the type's name in lower case: "Morvale.Measurement" becomes
    // "morvale.measurement".
    QString Entry() const {
        return data.filePath(QStringLiteral("applications/morvale.measurement.desktop"));
    }
    QString Package() const { return data.filePath(QStringLiteral("mime/packages/morvale.measurement.xml")); }
    void Register(const QString& appExe, int16_t icon = 0) {
        // Cleared first, so that true afterwards can only come from this call.
        success = false;
        reg.RegFileExtension(QStringLiteral("Morvale.Measurement"), appExe,
                             {QStringLiteral("mv2"), QStringLiteral("mvl")}, icon, success);
    }
};

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(DesktopFileTypes, TheTypeOpensWithTheProgramAndMapsEveryExtension) {
    // The icon number becomes part of the icon's path: program path, "-1" and ".png".
    Register(QStringLiteral("/opt/morvale/morvale"), 1);
    EXPECT_TRUE(success);
    const QString entry = ReadText(Entry());
    // The line breaks at both ends make this a match of the whole line, so nothing may stand
    // before or after the command.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/morvale/morvale\" %f\n")))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=/opt/morvale/morvale-1.png\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-morvale.measurement;\n")));
    const QString package = ReadText(Package());
    EXPECT_TRUE(package.contains(QStringLiteral("<mime-type type=\"application/x-morvale.measurement\">")));
    EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.mv2\"/>")));
    EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.mvl\"/>")));
}

// Written only while no open command is registered or the icon differs, as a
// moved program's does.
TEST_F(DesktopFileTypes, ARegisteredTypeIsWrittenAgainOnlyForAMissingCommandOrAnotherIcon) {
    Register(QStringLiteral("/opt/morvale/morvale"));
    // The removed package file serves as a probe: it comes back only if the registration writes
    // again.
    ASSERT_TRUE(QFile::remove(Package()));
    Register(QStringLiteral("/opt/morvale/morvale"));
    EXPECT_TRUE(success);
    EXPECT_FALSE(QFile::exists(Package())) << "the same values write nothing";

    // The icon path is derived from the program's path, so a new location changes it and causes
    // the write.
    Register(QStringLiteral("/home/u/morvale"));
    EXPECT_TRUE(QFile::exists(Package()));
    EXPECT_TRUE(ReadText(Entry()).contains(QStringLiteral("Exec=\"/home/u/morvale\" %f")));

    QFile entry(Entry());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The icon is the one that the next call would write, which leaves the missing Exec line as
    // the only reason to write again.
    entry.write("[Desktop Entry]\nIcon=/home/u/morvale-0.png\n");
    entry.close();
    Register(QStringLiteral("/home/u/morvale"));
    EXPECT_TRUE(ReadText(Entry()).contains(QStringLiteral("Exec=")));
}

// The program's path is one quoted argument whatever it holds, and the type's
// name cannot lead the files out of the data folder.
TEST_F(DesktopFileTypes, NoNameOrPathChangesWhatIsRunOrWhereItIsWritten) {
    Register(QStringLiteral("/opt/a \"b\" $HOME `x` 100%\\c"));
    // Two layers of escaping apply. Quoting puts a backslash before a quote, dollar, backtick or
    // backslash, and the entry's string rules then double every backslash. So a quote is written
    // with two backslashes before it, a single backslash becomes four, and a percent sign is
    // doubled so that it does not begin a field code.
    EXPECT_TRUE(ReadText(Entry()).contains(
        QStringLiteral("Exec=\"/opt/a \\\\\"b\\\\\" \\\\$HOME \\\\`x\\\\` 100%%\\\\\\\\c\" %f\n")))
        << ReadText(Entry()).toStdString();
    // Reading gives the plain path again, without any escapes.
    EXPECT_EQ(platform::ReadDesktopFileType(QStringLiteral("Morvale.Measurement")).Icon,
              QStringLiteral("/opt/a \"b\" $HOME `x` 100%\\c-0.png"));

    // Each slash becomes a hyphen and letters become lower case, so "../../Evil/x" turns into one
    // file name inside "applications".
    reg.RegFileExtension(QStringLiteral("../../Evil/x"), QStringLiteral("/p"), {QStringLiteral("mv2")}, 0,
                         success);
    EXPECT_TRUE(success);
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("applications/..-..-evil-x.desktop"))));
}

TEST_F(DesktopFileTypes, AnUnwritableDataFolderIsReportedAsAFailure) {
    // The folder cannot be created while a file has its name, and this also works for a user who
    // may write everywhere.
    QFile blocker(data.filePath(QStringLiteral("applications")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    Register(QStringLiteral("/opt/morvale/morvale"));
    EXPECT_FALSE(success);
}

} // namespace
