/*
 * Checks reading and writing of INI entries on small files in a temporary folder. Reading yields
 * an optional text, so an entry that is present but empty differs from a missing one.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(IniFile, ReadsEntriesLikeTheProfileFunctions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The padding, the quotes and the CRLF ends are deliberate: the Name line must come back as
    // Cellar 1, without any of them.
    f.write("; comment\r\n[Main]\r\n  Name =  \"Cellar 1\" \r\nEmpty=\r\n[Other]\r\nName=x\r\n");
    f.close();

    EXPECT_EQ(IniRead(path, QStringLiteral("main"), QStringLiteral("NAME")), QStringLiteral("Cellar 1"));
    EXPECT_EQ(IniRead(path, QStringLiteral("Main"), QStringLiteral("Empty")), QString());
    EXPECT_FALSE(IniRead(path, QStringLiteral("Main"), QStringLiteral("Missing")));
    // A missing section and a missing file count as a missing entry, not as an empty text.
    EXPECT_FALSE(IniRead(path, QStringLiteral("None"), QStringLiteral("Name")));
    EXPECT_FALSE(
        IniRead(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Main"), QStringLiteral("Name")));
}

TEST(IniFile, WritesIntoTheRightSectionAndKeepsTheRest) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.ini"));
    ASSERT_TRUE(IniWrite(path, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    ASSERT_TRUE(IniWrite(path, QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("2")));
    // Lower-case a must find section A although B was written since. The next write names X and
    // must replace x, turning 1 into 4.
    ASSERT_TRUE(IniWrite(path, QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("3")));
    ASSERT_TRUE(IniWrite(path, QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("4")));

    EXPECT_EQ(IniRead(path, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("4"));
    EXPECT_EQ(IniRead(path, QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("3"));
    EXPECT_EQ(IniRead(path, QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("2"));
}

} // namespace
