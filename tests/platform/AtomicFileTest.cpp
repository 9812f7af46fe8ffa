/*
 * Checks that an atomic file write either replaces the whole file or leaves the folder as it was,
 * and that a folder sync fails for a missing folder. The tests write into a temporary directory,
 * either with ready bytes or through a callback that can stop the write by returning false or
 * throwing.
 */
#include "platform/AtomicFile.h"
#include "platform/FolderSync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using platform::WriteFileAtomically;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct AtomicFile : ::testing::Test {
    QTemporaryDir dir;
    // Initialised after dir, which it needs. The folder sub does not exist yet, so the first write
    // has to create it.
    QString path = dir.filePath(QStringLiteral("sub/settings.reg"));
};

TEST_F(AtomicFile, CreatesTheFolderAndReplacesTheWholeFile) {
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("first version, long")));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("second")));
    EXPECT_EQ(ReadAll(path), "second");
}

TEST_F(AtomicFile, AnInterruptedWriteLeavesTheOldFileAndNoLitter) {
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("old content")));
    EXPECT_FALSE(WriteFileAtomically(path, [](QIODevice& out) {
        out.write("half of the new");
        return false; // cancelled
    }));
    // An exception from the callback must reach the caller, with the same cleanup as a false
    // return.
    EXPECT_THROW(WriteFileAtomically(path,
                                     [](QIODevice& out) -> bool {
                                         out.write("half of the new");
                                         throw std::runtime_error("disk gone");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(path), "old content");
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList{"settings.reg"});
}

TEST_F(AtomicFile, AnInterruptedFirstWriteLeavesNoFile) {
    EXPECT_FALSE(WriteFileAtomically(path, [](QIODevice&) { return false; }));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AtomicFile, AFolderSyncNeedsTheFolder) {
    EXPECT_TRUE(platform::SyncFolder(dir.path()));
    EXPECT_FALSE(platform::SyncFolder(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
