/*
 * Checks a registry kept in text files, one per root, in the REGEDIT4 format. The store tests go
 * through the Reg functions inside a temporary configuration folder, and some look at the file
 * itself or change it behind the store's back. That last part matters most: a read must reflect
 * what the file holds now, even when its size and modification time look unchanged. The final test
 * feeds text straight to the parser, without a file.
 */
#include "platform/RegistryStore.h"
#include "platform/RegeditFormat.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>

using namespace platform;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");

// A file that cannot be opened gives the same empty array as an empty one, so callers must check
// for expected content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RegistryStore, WritesAndReadsEveryKindUnderBothRoots) {
    testing_support::TempConfigDir dir;
    // Chosen to strain the text format: a backslash, quotes and an umlaut need care in a string,
    // the number has all 32 bits set, the binary value holds a zero byte, and the last string is
    // empty.
    const RegValue values[] = {RegValue::String(QStringLiteral("C:\\Daten\\\"MVL\" ü")),
                               RegValue::ExpandString(QStringLiteral("%TEMP%")), RegValue::DWord(0xFFFFFFFF),
                               RegValue::Binary(QByteArray("\x01\x00\xff", 3)), RegValue::String(QString())};
    int n = 0;
    for (const RegValue& v : values)
        ASSERT_TRUE(RegWriteValue(RegistryRoot::CurrentUser, kKey, QString::number(n++), v));
    ASSERT_TRUE(RegWriteValue(RegistryRoot::LocalMachine, kKey, QStringLiteral("Wait"), RegValue::DWord(25)));

    // The names are the running numbers 0 to 4, so the counter must restart for each value to be
    // compared with its own entry.
    n = 0;
    for (const RegValue& v : values)
        EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, kKey, QString::number(n++)), v);
    EXPECT_EQ(RegReadValue(RegistryRoot::LocalMachine, kKey, QStringLiteral("Wait")), RegValue::DWord(25));
    // The same key path exists under both roots, and a value written to one must not show through
    // the other.
    EXPECT_FALSE(RegReadValue(RegistryRoot::CurrentUser, kKey, QStringLiteral("Wait")));
    EXPECT_TRUE(ReadAll(RegistryFilePath(RegistryRoot::CurrentUser)).startsWith("REGEDIT4\n"));
}

TEST(RegistryStore, KeysAndNamesIgnoreCaseAndWritesCreateTheWholePath) {
    testing_support::TempConfigDir dir;
    ASSERT_TRUE(RegWriteValue(RegistryRoot::CurrentUser, kKey + QStringLiteral("\\Open\\lstInfo"),
                              QStringLiteral("Width"), RegValue::DWord(3)));
    // The single write above named just the deepest key, so the levels over it must have come into
    // being on the way.
    EXPECT_TRUE(RegKeyExists(RegistryRoot::CurrentUser, QStringLiteral("software")));
    EXPECT_TRUE(RegKeyExists(RegistryRoot::CurrentUser, kKey + QStringLiteral("\\Open")));
    EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser,
                           QStringLiteral("software\\velk gmbh\\MORVALE\\open\\LSTINFO"),
                           QStringLiteral("WIDTH")),
              RegValue::DWord(3));
}

TEST(RegistryStore, DeletesValuesButNotMissingOnes) {
    testing_support::TempConfigDir dir;
    // The empty name addresses the default value of the key, which the text format writes as @.
    ASSERT_TRUE(
        RegWriteValue(RegistryRoot::CurrentUser, kKey, QString(), RegValue::String(QStringLiteral("d"))));
    EXPECT_TRUE(RegDeleteValue(RegistryRoot::CurrentUser, kKey, QString()));
    EXPECT_FALSE(RegReadValue(RegistryRoot::CurrentUser, kKey, QString()));
    // The value is already gone, so a second deletion reports false, as does one in a key that
    // never existed.
    EXPECT_FALSE(RegDeleteValue(RegistryRoot::CurrentUser, kKey, QString()));
    EXPECT_FALSE(RegDeleteValue(RegistryRoot::CurrentUser, QStringLiteral("No\\Such"), QString()));
}

TEST(RegistryStore, DeletingAKeyTakesItsSubkeysButNotItsNeighbours) {
    testing_support::TempConfigDir dir;
    const auto root = RegistryRoot::CurrentUser;
    // {A} is never created by itself: it comes into being as the parent of Control and ProgID.
    ASSERT_TRUE(RegCreateKey(root, QStringLiteral("Software\\Classes\\CLSID\\{A}\\Control")));
    ASSERT_TRUE(RegWriteValue(root, QStringLiteral("Software\\Classes\\CLSID\\{A}\\ProgID"), QString(),
                              RegValue::String(QStringLiteral("X.A"))));
    // These two neighbours start with the same text as {A}. Matching by bare prefix would delete
    // them as well, so the match has to end at a backslash or at the end of the path.
    ASSERT_TRUE(RegCreateKey(root, QStringLiteral("Software\\Classes\\CLSID\\{A} copy")));
    ASSERT_TRUE(RegCreateKey(root, QStringLiteral("Software\\Classes\\CLSID\\{A}x")));
    EXPECT_TRUE(RegKeyExists(root, QStringLiteral("software\\classes\\clsid\\{a}\\control")));

    EXPECT_TRUE(RegDeleteKey(root, QStringLiteral("software\\CLASSES\\clsid\\{a}")));
    for (const char* gone : {"Software\\Classes\\CLSID\\{A}", "Software\\Classes\\CLSID\\{A}\\Control",
                             "Software\\Classes\\CLSID\\{A}\\ProgID"})
        EXPECT_FALSE(RegKeyExists(root, QString::fromLatin1(gone))) << gone;
    for (const char* kept : {"Software\\Classes\\CLSID", "Software\\Classes\\CLSID\\{A} copy",
                             "Software\\Classes\\CLSID\\{A}x"})
        EXPECT_TRUE(RegKeyExists(root, QString::fromLatin1(kept))) << kept;
    EXPECT_FALSE(RegDeleteKey(root, QStringLiteral("Software\\Classes\\CLSID\\{A}")));
}

// Sets the file's times an hour back, as a settings file from an earlier start has.
void Age(const QString& path) {
    // The first entry is the access time and the second the modification time. The inode's change
    // time cannot be set this way and moves to the present instead.
    timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void WriteOutside(const QString& path, const QByteArray& content) {
    // Truncating rewrites the file in place, so it stays the same inode. The QFile closes at the
    // end of the function, which puts the content on file before the next read.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content), content.size());
}

TEST(RegistryStore, SeesChangesOfTheFileFromOutsideBetweenReads) {
    // one and two differ in a single digit and have the same length, so the file size cannot give
    // the change away. longer adds a second value.
    const QByteArray one = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"N\"=dword:00000001\n";
    const QByteArray two = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"N\"=dword:00000002\n";
    const QByteArray longer = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"N\"=dword:00000002\n\"M\"=\"x\"\n";
    // oldFile tells whether the file is aged before the first read, change is what happens to it
    // between the two reads, and an empty expected means that the value must be gone.
    const struct {
        const char* name;
        bool oldFile;
        std::function<void(const QString&)> change;
        std::optional<RegValue> expected;
    } cases[] = {
        {"same size in place within the step of the file's clock", false,
         [&](const QString& p) {
             // Putting back the noted times leaves inode, size and modification time as they were
             // before the write, so a check resting on these three would miss the new content.
             struct stat before {};
             ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &before), 0);
             WriteOutside(p, two);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
         },
         RegValue::DWord(2)},
        {"same size in place, file from before", true, [&](const QString& p) { WriteOutside(p, two); },
         RegValue::DWord(2)},
        {"longer in place", true, [&](const QString& p) { WriteOutside(p, longer); }, RegValue::DWord(2)},
        {"replaced by a renamed file", true,
         [&](const QString& p) {
             // The rename puts another inode at the path, again with a file of the same size.
             WriteOutside(p + QStringLiteral(".new"), two);
             ASSERT_EQ(::rename(QFile::encodeName(p + QStringLiteral(".new")).constData(),
                                QFile::encodeName(p).constData()),
                       0);
         },
         RegValue::DWord(2)},
        {"removed", true, [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps the file of one case from affecting the next.
        testing_support::TempConfigDir dir;
        const QString path = RegistryFilePath(RegistryRoot::CurrentUser);
        WriteOutside(path, one);
        if (c.oldFile)
            Age(path);
        // This read gives the store the chance to remember the old content. Without it the second
        // read would prove nothing about noticing changes.
        ASSERT_EQ(RegReadValue(RegistryRoot::CurrentUser, QStringLiteral("Software\\A"), QStringLiteral("N")),
                  RegValue::DWord(1));
        // The assertions inside a change return from that function alone, so the read below still
        // runs after one fails.
        c.change(path);
        EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, QStringLiteral("Software\\A"), QStringLiteral("N")),
                  c.expected);
    }
}

TEST(RegistryStore, ReadsBackItsOwnWritesOnAFileFromBefore) {
    testing_support::TempConfigDir dir;
    const auto root = RegistryRoot::CurrentUser;
    ASSERT_TRUE(RegWriteValue(root, kKey, QStringLiteral("A"), RegValue::DWord(1)));
    // Aging the file and reading it once lets the store settle on an old, unchanging file before
    // its own writes follow.
    Age(RegistryFilePath(root));
    ASSERT_EQ(RegReadValue(root, kKey, QStringLiteral("A")), RegValue::DWord(1));

    // Each change below is followed by a read with no pause, so the store must not answer from
    // what it knew before its own write.
    ASSERT_TRUE(RegWriteValue(root, kKey, QStringLiteral("A"), RegValue::DWord(2)));
    ASSERT_TRUE(RegWriteValue(root, kKey + QStringLiteral("\\Sub"), QStringLiteral("B"), RegValue::DWord(3)));
    EXPECT_EQ(RegReadValue(root, kKey, QStringLiteral("A")), RegValue::DWord(2));
    EXPECT_EQ(RegReadValue(root, kKey + QStringLiteral("\\Sub"), QStringLiteral("B")), RegValue::DWord(3));
    ASSERT_TRUE(RegDeleteValue(root, kKey, QStringLiteral("A")));
    EXPECT_FALSE(RegReadValue(root, kKey, QStringLiteral("A")));
    ASSERT_TRUE(RegDeleteKey(root, kKey + QStringLiteral("\\Sub")));
    EXPECT_FALSE(RegKeyExists(root, kKey + QStringLiteral("\\Sub")));
    // The key outlives its last value and its subkey, and keeps the spelling in which it was first
    // written.
    EXPECT_TRUE(ReadAll(RegistryFilePath(root)).contains("[HKEY_CURRENT_USER\\SOFTWARE\\VELK GmbH\\Morvale]"));
}

TEST(RegeditFormat, ReadsAnExportWithContinuedHexLinesAndSkipsDamagedLines) {
    // The List value runs over two lines, joined by the backslash at the end of the first. Two
    // damaged lines stand before Number to show that reading goes on after them.
    const QString text = QStringLiteral("REGEDIT4\r\n\r\n"
                                        "[HKEY_CURRENT_USER\\Software\\A]\r\n"
                                        "@=\"default\"\r\n"
                                        "\"List\"=hex:01,02,\\\r\n"
                                        "  03,04\r\n"
                                        "\"Broken\"=dword:zz\r\n"
                                        "garbage line\r\n"
                                        "\"Number\"=dword:0000002a\r\n"
                                        "[HKEY_LOCAL_MACHINE\\Software\\A]\r\n"
                                        "\"Other\"=dword:00000001\r\n");
    // The second argument picks the root to keep, and keys in the tree are then looked up without
    // that root's name.
    const RegTree tree = ParseRegedit(text, QStringLiteral("HKEY_CURRENT_USER"));
    const RegKey* key = tree.find(QStringLiteral("Software\\A"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(*key->find(QString()), RegValue::String(QStringLiteral("default")));
    EXPECT_EQ(*key->find(QStringLiteral("List")), RegValue::Binary(QByteArray("\x01\x02\x03\x04", 4)));
    // 0x2a is 2 * 16 + 10 = 42, since the digits are hexadecimal.
    EXPECT_EQ(*key->find(QStringLiteral("Number")), RegValue::DWord(42));
    EXPECT_EQ(key->find(QStringLiteral("Broken")), nullptr);
    // Other belongs to the same path under the other root, so finding it here would mean that the
    // two were merged.
    EXPECT_EQ(key->find(QStringLiteral("Other")), nullptr);
}

} // namespace
