#include "core/WindowFunctions.h"
#include "core/TrayIcon.h"

#include "SettingsFixture.h"
#include "StandInWindow.h"

using namespace platform;

namespace {

using WindowFunctions = SettingsTest;

TEST_F(WindowFunctions, BrowseForFolderPassesOwnerTitleAndPreselection) {
    StandInWindow owner;
    // A trailing slash is dropped before the dialog sees the path, except for the root, which
    // would otherwise become empty.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/data/"), QStringLiteral("/data")},
        {QStringLiteral("/data"), QStringLiteral("/data")},
    };
    for (const auto& [initial, preselected] : cases) {
        // One answer per round, which the handler takes from the queue.
        folderAnswers = {QStringLiteral("/chosen")};
        EXPECT_EQ(BrowseForFolder(&owner, initial, QStringLiteral("Title")), QStringLiteral("/chosen"));
        EXPECT_EQ(folderRequests.back().initialPath, preselected) << initial.toStdString();
        EXPECT_EQ(folderRequests.back().owner, &owner);
        EXPECT_EQ(folderRequests.back().title, QStringLiteral("Title"));
    }
    // The last round has used up the queue, so the handler now answers with an empty string.
    EXPECT_EQ(BrowseForFolder(nullptr, QString(), QString()), QString()); // cancelled
}

TEST_F(WindowFunctions, WithoutAUserInterfaceTheFolderDialogAnswersLikeACancel) {
    // Removes the fixture's handler for this test; TearDown puts the earlier one back.
    SetFolderDialogHandler({});
    EXPECT_EQ(BrowseForFolder(nullptr, QStringLiteral("/"), QStringLiteral("Title")), QString());
}

TEST_F(WindowFunctions, SetTopMostActivatesOnlyWhenEndingTopMost) {
    StandInWindow window;
    // Going topmost must not take the focus, so activation is asked for only on the way back.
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
    // The kind is checked too, as a DWord 1 would not be the single byte expected here.
    EXPECT_EQ(value->kind, RegValueKind::Binary);
    EXPECT_EQ(value->bytes, QByteArray(1, '\x01'));
}

} // namespace
