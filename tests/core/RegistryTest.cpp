#include "core/clsRegistry.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::RegValue;
using platform::RegValueKind;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
constexpr auto HKCU = RegistryRoot::CurrentUser;

struct Registry : ::testing::Test {
    testing_support::TempConfigDir dir;
    clsRegistry reg;
    bool success = false;
};

TEST_F(Registry, StringReadsAreTrimmedAndReportNothingThroughSuccess) {
    platform::RegWriteValue(HKCU, kKey, QStringLiteral("Name"), RegValue::String(QStringLiteral("  abc  ")));
    platform::RegWriteValue(HKCU, kKey, QStringLiteral("Path"),
                            RegValue::ExpandString(QStringLiteral("%HOME%")));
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
    reg.SetRegDWord(HKCU, kKey, QStringLiteral("Language"), success, -2);
    ASSERT_TRUE(success);

    EXPECT_EQ(reg.RegDWord(HKCU, kKey, QStringLiteral("Language"), success), -2);
    EXPECT_TRUE(success);
    EXPECT_EQ(reg.RegDWord(HKCU, kKey, QStringLiteral("Text"), success), 0);
    EXPECT_FALSE(success);
    success = true;
    EXPECT_EQ(reg.RegDWord(HKCU, QStringLiteral("No\\Key"), QStringLiteral("Language"), success), 0);
    EXPECT_FALSE(success);
}

TEST_F(Registry, WritesCreateTheKeyPathAndStoreTheirKind) {
    const QString deep = kKey + QStringLiteral("\\Open\\lstInfo");
    reg.SetRegString(HKCU, deep, QStringLiteral("Empty"), success, QString());
    EXPECT_TRUE(success);
    reg.RegBinValue(HKCU, deep, QStringLiteral("Flag"), 0xA5);

    const auto empty = platform::RegReadValue(HKCU, deep, QStringLiteral("Empty"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->kind, RegValueKind::String);
    EXPECT_TRUE(empty->text.isEmpty());
    EXPECT_EQ(platform::RegReadValue(HKCU, deep, QStringLiteral("Flag")),
              RegValue::Binary(QByteArray(1, static_cast<char>(0xA5))));
}

TEST_F(Registry, DelKeyDeletesOneValue) {
    reg.SetRegString(HKCU, kKey, QStringLiteral("A"), success, QStringLiteral("1"));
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
    reg.SetIniFile(file, QStringLiteral("S"), QStringLiteral("Empty"), success, QString());

    EXPECT_EQ(reg.iniFile(file, QStringLiteral("S"), QStringLiteral("Full"), success), QStringLiteral("v"));
    EXPECT_TRUE(success);
    EXPECT_EQ(reg.iniFile(file, QStringLiteral("S"), QStringLiteral("Empty"), success), QString());
    EXPECT_FALSE(success);
}

TEST_F(Registry, FileTypesAreNotRegisteredHere) {
    success = true;
    reg.RegFileExtension(QStringLiteral("Morvale.mv2"), QStringLiteral("/usr/bin/morvale"),
                         {QStringLiteral("mv2")}, 0, success);
    EXPECT_FALSE(success);
}

} // namespace
