/*
 * Checks how a measurement file gets its name and reaches the disk, and how its header is encoded.
 * A name joins a logger id of six hex digits with a time, and a write that finds the name taken
 * moves on second by second. The tests work in temporary folders and look at what is left there
 * afterwards, hidden files included, because an unfinished write has a name that begins with a
 * dot. Old leftovers of that kind are removed by a separate call that gets the present time as an
 * argument.
 */
#include "core/MeasurementFileName.h"
#include "core/Mv2Header.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

// Appears in names as day, month, year, hour, minute and second with two digits each:
// 030226070559. The 59 seconds make the next free second carry into the minute.
const QDateTime kAt(QDate(2026, 2, 3), QTime(7, 5, 59));

// A file that cannot be opened reads as empty, so a comparison with expected content fails for it.
std::string Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(MeasurementFileName, OnlySixHexDigitsMakeANameWithItsTime) {
    // The id keeps its mixed case in the name.
    EXPECT_EQ(MeasurementFileName::NameAt(QStringLiteral("/d"), QStringLiteral("7a00F1"), kAt),
              QStringLiteral("/d/7a00F1(030226070559).mv2"));
    // One digit too few, one too many, a letter beyond F, a path, a space and nothing at all. Each
    // has to give an empty name, not a shortened or repaired one.
    for (const char* id : {"7A004", "7A00411", "7A004G", "../x41", "7A 041", ""}) {
        EXPECT_FALSE(MeasurementFileName::IsFileNameID(QString::fromLatin1(id))) << id;
        EXPECT_TRUE(
            MeasurementFileName::NameAt(QStringLiteral("/d"), QString::fromLatin1(id), kAt).isEmpty());
    }
}

TEST(MeasurementFileName, AnExistingNameIsNeverReplacedTheNextFreeSecondIsTaken) {
    QTemporaryDir dir;
    const QString id = QStringLiteral("7A0041");
    // The id and time are the same in all three calls, so only the files already in the folder can
    // push the later ones to 07:06:00 and 07:06:01.
    const auto first = MeasurementFileName::Write(dir.path(), id, kAt, "HDR", "one");
    const auto second = MeasurementFileName::Write(dir.path(), id, kAt, "HDR", "two");
    const auto third = MeasurementFileName::Write(dir.path(), id, kAt, "HDR", "three");
    EXPECT_EQ(QFileInfo(first.Path).fileName(), QStringLiteral("7A0041(030226070559).mv2"));
    EXPECT_EQ(QFileInfo(second.Path).fileName(), QStringLiteral("7A0041(030226070600).mv2"))
        << "the minute rolls";
    EXPECT_EQ(QFileInfo(third.Path).fileName(), QStringLiteral("7A0041(030226070601).mv2"));
    EXPECT_EQ(Content(first.Path), "HDRone");
    EXPECT_EQ(Content(second.Path), "HDRtwo");
    // QDir leaves out names with a leading dot unless Hidden is asked for, and a forgotten
    // temporary file would go unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file stays";
}

TEST(MeasurementFileName, AFileIsReadableAsTheUsersOtherFilesAre) {
    QTemporaryDir dir;
    // The umask belongs to the whole process, so it is put back straight after the write, before
    // an assertion can leave the test. With 022 the usual 0666 of a new file becomes 0644.
    const mode_t previous = ::umask(022);
    const auto written = MeasurementFileName::Write(dir.path(), QStringLiteral("7A0041"), kAt, "H", "I");
    ::umask(previous);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(written.Path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(MeasurementFileName, AFailedWriteLeavesNothingAndGivesTheReason) {
    QTemporaryDir dir;
    // A plain file is passed where the folder belongs, so no file can be created below it.
    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile(file).open(QIODevice::WriteOnly);
    const auto result = MeasurementFileName::Write(file, QStringLiteral("7A0041"), kAt, "H", "I");
    EXPECT_TRUE(result.Path.isEmpty());
    EXPECT_FALSE(result.Error.isEmpty());
    // Here the folder is usable and the id alone makes the write fail.
    EXPECT_TRUE(MeasurementFileName::Write(dir.path(), QStringLiteral("x"), kAt, "H", "I").Path.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plain")});
}

TEST(MeasurementFileName, OnlyOurOwnTemporaryFilesOlderThanADayAreRemoved) {
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    // One minute more than a day, 86460 seconds, so that these entries lie just past the limit.
    const QDateTime old = now.addSecs(-86400 - 60);
    struct Entry {
        const char* Name;
        QDateTime Modified;
        bool Stays;
    };
    // A name to be removed is a dot, six hex digits, a dot, a hex suffix and ".part". The rows
    // that stay although they are old each break one piece of that pattern, and one row fits the
    // pattern but is only an hour old.
    const std::vector<Entry> entries = {
        {".7A0041.1f3a9c2e.part", old, false},
        {".7a00f1.0.part", old, false},
        {".7A0041.5b2e.part", now.addSecs(-3600), true}, // a write of today may still run
        {".notes.part", old, true},
        {".7A0041.1f3a9c2e.part.bak", old, true},
        {"7A0041.1f3a9c2e.part", old, true},
        {".7A0041.XYZ.part", old, true},
        {".7A004.1f3a.part", old, true},
        {"7A0041(030226070559).mv2", old, true},
    };
    for (const Entry& entry : entries) {
        QFile file(dir.filePath(QString::fromLatin1(entry.Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("data") == 4 && file.flush()); // before the time, or the close renews it
        ASSERT_TRUE(file.setFileTime(entry.Modified, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".7A0042.1.part")));

    MeasurementFileName::RemoveLeftovers(dir.path(), now);
    for (const Entry& entry : entries)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(entry.Name))), entry.Stays) << entry.Name;
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".7A0042.1.part"))).isDir())
        << "a folder is no leftover";
}

TEST(Mv2Header, WithoutTimesTheFourteenTimeBytesAreZero) {
    // The 20 bytes are three from the id, 0x41 for version 4.1, the two given bytes and 14 zeros.
    const auto header =
        MeasurementFile::EncodeMv2HeaderWithoutTimes(QStringLiteral("7A0041"), 4.1f, "\xFF\xFF");
    ASSERT_TRUE(header);
    // The length 6 is spelled out because the second byte is zero and would otherwise end the
    // literal after 0x7A.
    EXPECT_EQ(*header, std::string("\x7A\x00\x41\x41\xFF\xFF", 6) + std::string(14, '\0'));
    // An id of five digits gives no header at all.
    EXPECT_FALSE(MeasurementFile::EncodeMv2HeaderWithoutTimes(QStringLiteral("7A004"), 4.1f, ""));
}

} // namespace
