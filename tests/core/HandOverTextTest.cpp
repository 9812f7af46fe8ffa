/*
 * Checks the two steps applied to a handed-over command line: cleaning the text into a file name,
 * and calling the open callback when that name is an existing regular file.
 */
#include "core/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HandOverText, BlanksAroundAndEveryDoubleQuoteAreRemoved) {
    const std::pair<const char*, const char*> cases[] = {
        {"  \"/data/a b.mv2\"  ", "/data/a b.mv2"},
        {"\"/da\"ta\"", "/data"},
        {"", ""},
        {"   ", ""},
        {"\t/x ", "\t/x"}, // only blanks are blanks
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(HandOverFileName(QString::fromUtf8(text)), QString::fromUtf8(name)) << text;
}

TEST(HandOverText, OnlyAnExistingRegularFileIsOpened) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("00001A(010124120000).mv2"));
    QFile(file).open(QIODevice::WriteOnly);
    QStringList opened;
    auto open = [&](const QString& name) { opened << name; };

    EXPECT_TRUE(OpenHandedOverFile(QLatin1Char('"') + file + QLatin1Char('"'), open));
    // An empty name, a folder, a missing file and a device are refused for different reasons; the
    // last one exists but is not a regular file.
    for (const QString& other :
         {QString(), dir.path(), dir.filePath(QStringLiteral("missing.mv2")), QStringLiteral("/dev/null")})
        EXPECT_FALSE(OpenHandedOverFile(other, open)) << other.toStdString();
    EXPECT_EQ(opened, QStringList{file});
}

} // namespace
