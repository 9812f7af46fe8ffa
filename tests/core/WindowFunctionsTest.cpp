#include "core/WindowFunctions.h"
#include "core/LoggerTable.h"
#include "core/RadioComSettings.h"
#include "core/SerialControl.h"
#include "core/TrayIcon.h"
#include "platform/Clock.h"

#include "SettingsFixture.h"
#include "StandInWindow.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

using WindowFunctions = SettingsTest;

TEST_F(WindowFunctions, BrowseForFolderPassesOwnerTitleAndPreselection) {
    StandInWindow owner;
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/data/"), QStringLiteral("/data")},
        {QStringLiteral("/data"), QStringLiteral("/data")},
    };
    for (const auto& [initial, preselected] : cases) {
        folderAnswers = {QStringLiteral("/chosen")};
        EXPECT_EQ(BrowseForFolder(&owner, initial, QStringLiteral("Title")), QStringLiteral("/chosen"));
        EXPECT_EQ(folderRequests.back().initialPath, preselected) << initial.toStdString();
        EXPECT_EQ(folderRequests.back().owner, &owner);
        EXPECT_EQ(folderRequests.back().title, QStringLiteral("Title"));
    }
    EXPECT_EQ(BrowseForFolder(nullptr, QString(), QString()), QString()); // cancelled
}

TEST_F(WindowFunctions, WithoutAUserInterfaceTheFolderDialogAnswersLikeACancel) {
    SetFolderDialogHandler({});
    EXPECT_EQ(BrowseForFolder(nullptr, QStringLiteral("/"), QStringLiteral("Title")), QString());
}

TEST_F(WindowFunctions, SetTopMostActivatesOnlyWhenEndingTopMost) {
    StandInWindow window;
    SetTopMost(window, true);
    EXPECT_EQ(window.onTop, true);
    EXPECT_EQ(window.activated, false);
    SetTopMost(window, false);
    EXPECT_EQ(window.onTop, false);
    EXPECT_EQ(window.activated, true);
}

TEST_F(WindowFunctions, SetIrDATrayIconWritesOneByte) {
    SetIrDATrayIcon(true);
    const auto value =
        RegReadValue(RegistryRoot::CurrentUser, QStringLiteral("Control Panel\\Infrared\\Global\\"),
                     QStringLiteral("ShowTrayIcon"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->kind, RegValueKind::Binary);
    EXPECT_EQ(value->bytes, QByteArray(1, '\x01'));
}

struct RadioSettings : SettingsTest {
    VirtualClock clock;
    ScopedClock scoped{clock};

    void SetUp() override {
        SettingsTest::SetUp();
        mscComm().SetSettings(QStringLiteral("9600,n,8,1"));
        modGlobal.ComSettings.Settings = QStringLiteral("19200,n,8,1");
        for (const char* id : {"00001A", "00001B", "00001C", "00001D"})
            AddLogger(QString::fromLatin1(id));
        modGlobal.Loggers[0].RadioSettings = QStringLiteral("115200,n,8,1");
        modGlobal.Loggers[1].RadioSettings = QStringLiteral("9600,n,8,1");
        modGlobal.Loggers[2].RadioSettings = QString();
        modGlobal.Loggers[3].RadioSettings = QStringLiteral("fast");
    }
};

TEST_F(RadioSettings, TheLoggersSettingsAndTheDataTerminalReadyLineFollowTheBaudRate) {
    struct Case {
        const char* id;
        const char* settings;
        bool dtr;
    };
    const Case cases[] = {
        {"00001A", "115200,n,8,1", false}, {"00001B", "9600,n,8,1", true},
        {"00001C", "19200,n,8,1", true}, // none found for it: the port's own settings
        {"00001D", "19200,n,8,1", true}, // refused by the port: the same
        {"00001A", "115200,n,8,1", false}, {"FFFFFF", "115200,n,8,1", false}, // not in the table: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyRadioComSettings(QString::fromLatin1(c.id)), QString::fromLatin1(c.settings)) << c.id;
        EXPECT_EQ(mscComm().Settings(), QString::fromLatin1(c.settings)) << c.id;
        EXPECT_EQ(mscComm().DTREnable(), c.dtr) << c.id;
    }
    EXPECT_EQ(clock.EventDispatches(), 6); // one tick each
}

} // namespace
