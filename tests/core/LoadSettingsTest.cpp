/*
 * Runs LoadSettings against a temporary machine with its own program folder, documents folder and
 * settings store, then checks what it put into modGlobal. Most tests write stored values or change
 * folders first, because a single call reads everything and creates the data folders. Requests for
 * a folder are answered from folderAnswers and kept in folderRequests. When loading cannot go on,
 * the process end arrives as a thrown ProcessEnded.
 */
#include "core/LoadSettings.h"
#include "core/LoggerTable.h"

#include "SettingsFixture.h"

#include <QFileInfo>

using namespace platform;

namespace {

using LoadSettingsTest = SettingsTest;

// False for a missing path as well as for a plain file, so a true result also proves that the
// folder exists.
bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

TEST_F(LoadSettingsTest, AnEmptyStoreWithADocumentsFolderGivesTheDefaults) {
    // This record shows that loading empties the logger table; without it the first check would
    // prove nothing.
    AddLogger(QStringLiteral("1"));
    LoadSettings();

    EXPECT_TRUE(modGlobal.Loggers.empty());
    EXPECT_EQ(modGlobal.RegistryBase, QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale"));
    EXPECT_EQ(modGlobal.LanguageBase, LanguageBases::English);
    EXPECT_EQ(modGlobal.AppTitle, QStringLiteral("Morvale version 1.11"));
    EXPECT_EQ(modGlobal.AppPath, ProgramFolder());
    EXPECT_EQ(modGlobal.AppTempPath, Documents() + QStringLiteral("/Loggerdata/Temp"));
    EXPECT_EQ(modGlobal.AppMVLPath, Documents() + QStringLiteral("/Loggerdata/MVL"));
    // The paths are not merely computed: loading has also created the folders.
    EXPECT_TRUE(IsFolder(modGlobal.AppTempPath));
    EXPECT_TRUE(IsFolder(modGlobal.AppMVLPath));
    EXPECT_EQ(modGlobal.AppHelpFile, ProgramFolder() + QStringLiteral("/Morvale(E).pdf"));
    EXPECT_EQ(modGlobal.WaitCount, 10);
    EXPECT_TRUE(modGlobal.PrintColor);
    EXPECT_FALSE(modGlobal.ShowGraphTable);
    EXPECT_FALSE(modGlobal.ShowAdditionalInfo);
    EXPECT_EQ(modGlobal.SearchCount, 1);

    ASSERT_EQ(modGlobal.ZoomTable.size(), 14u);
    for (const ZoomEntry& entry : modGlobal.ZoomTable)
        EXPECT_EQ(entry.Zoom, 80) << entry.Name.toStdString();

    const ThresholdSettings& t = modGlobal.Threshold;
    EXPECT_FALSE(t.Visible);
    EXPECT_EQ(t.MinValue, 10.0);
    EXPECT_EQ(t.MiddleValue, 20.0);
    EXPECT_EQ(t.MaxValue, 30.0);
    EXPECT_TRUE(t.MinOn && t.MiddleOn && t.MaxOn);
    EXPECT_EQ(t.MinColor, 255);
    EXPECT_EQ(t.MiddleColor, 0xFF0000);
    EXPECT_EQ(t.MaxColor, 255);
    EXPECT_EQ(t.MinSetID, -1);
    EXPECT_EQ(t.MiddleSetID, -1);
    EXPECT_EQ(t.MaxSetID, -1);

    EXPECT_EQ(modGlobal.DateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(modGlobal.TimeFormat, QStringLiteral("HH:nn:ss"));

    EXPECT_EQ(modGlobal.ComSettings.Number, 1);
    EXPECT_EQ(modGlobal.ComSettings.Settings, QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(modGlobal.ComSettings.Type, 4);
    EXPECT_FALSE(modGlobal.ComSettings.PortOpen);

    // With a documents folder present the defaults need no question, no message and no early end.
    EXPECT_TRUE(folderRequests.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(end.ExitCode());
}

TEST_F(LoadSettingsTest, LanguageComesFromTheUserThenTheMachine) {
    struct Case {
        std::optional<int32_t> user;
        std::optional<int32_t> machine;
        int32_t expected;
    };
    // A user value wins over the machine value: 10100 against 100 gives English, and 100 against
    // 10100 gives German. The machine value counts when the user has none. An unknown number such
    // as 7 gives English from either place.
    const Case cases[] = {
        {std::nullopt, std::nullopt, LanguageBases::English},
        {10100, 100, LanguageBases::English},
        {std::nullopt, 100, LanguageBases::German},
        {100, 10100, LanguageBases::German},
        {7, std::nullopt, LanguageBases::English},
        {std::nullopt, 7, LanguageBases::English},
    };
    for (const Case& c : cases) {
        // Values written for one case must not survive into the next, since a missing value is
        // part of several cases.
        testing_support::TempConfigDir freshStore;
        if (c.user)
            WriteDWord(RegistryRoot::CurrentUser, QStringLiteral("Language"), *c.user);
        if (c.machine)
            WriteDWord(RegistryRoot::LocalMachine, QStringLiteral("Language"), *c.machine);
        LoadSettings();
        // The -1 appears just in the failure message, where it marks a value that was not stored.
        EXPECT_EQ(modGlobal.LanguageBase, c.expected)
            << "user " << c.user.value_or(-1) << ", machine " << c.machine.value_or(-1);
    }
    // The last case ran in English, so the title has the lower-case "version"; the German title
    // differs in that one letter.
    EXPECT_EQ(modGlobal.AppTitle, QStringLiteral("Morvale version 1.11"));
}

TEST_F(LoadSettingsTest, GermanRunsUseTheGermanTitleAndManual) {
    WriteDWord(RegistryRoot::CurrentUser, QStringLiteral("Language"), 100);
    LoadSettings();
    EXPECT_EQ(modGlobal.AppTitle, QStringLiteral("Morvale Version 1.11"));
    EXPECT_EQ(modGlobal.AppHelpFile, ProgramFolder() + QStringLiteral("/Morvale(D).pdf"));
}

TEST_F(LoadSettingsTest, AStoredProgramFolderSurvivesOnlyAsAnExistingFolderDirectlyInside) {
    QDir(machine.path()).mkpath(QStringLiteral("bin/sub"));
    QDir(machine.path()).mkpath(QStringLiteral("elsewhere"));
    // A missing manual ends the program, so the subfolder that may be kept as program folder gets
    // its own.
    Touch(Path(QStringLiteral("bin/sub/Morvale(E).pdf")));
    const QString sub = ProgramFolder() + QStringLiteral("/sub");
    // The folder elsewhere exists but lies outside the program folder, and missing lies inside but
    // does not exist. Both fall back to the program folder.
    const std::pair<QString, QString> cases[] = {
        {sub, sub},
        {ProgramFolder(), ProgramFolder()},
        {Path(QStringLiteral("elsewhere")), ProgramFolder()},
        {ProgramFolder() + QStringLiteral("/missing"), ProgramFolder()},
        {QString(), ProgramFolder()},
    };
    for (const auto& [stored, expected] : cases) {
        // One store serves all cases, as each write replaces the value of the case before.
        WriteUserString(QStringLiteral("AppPath"), stored);
        LoadSettings();
        EXPECT_EQ(modGlobal.AppPath, expected) << stored.toStdString();
    }
}

TEST_F(LoadSettingsTest, AStoredExistingDumpFolderIsUsedUnchanged) {
    QDir(machine.path()).mkpath(QStringLiteral("dumps"));
    WriteUserString(QStringLiteral("AppTempPath"), Path(QStringLiteral("dumps")));
    LoadSettings();
    EXPECT_EQ(modGlobal.AppTempPath, Path(QStringLiteral("dumps")));
    // A stored folder is taken as the final one: no Temp is added below it, and the default folder
    // is not created either.
    EXPECT_FALSE(IsFolder(Path(QStringLiteral("dumps/Temp"))));
    EXPECT_FALSE(IsFolder(Documents() + QStringLiteral("/Loggerdata/Temp")));
}

TEST_F(LoadSettingsTest, WithoutDocumentsTheChosenFolderHoldsBothDataFolders) {
    QDir(Documents()).removeRecursively();
    QDir(machine.path()).mkpath(QStringLiteral("data"));
    // The answers are used in this order. The first names a folder that does not exist and leads
    // to a second request.
    folderAnswers = {Path(QStringLiteral("no-such-folder")), Path(QStringLiteral("data"))};
    LoadSettings();

    EXPECT_EQ(modGlobal.AppTempPath, Path(QStringLiteral("data/Loggerdata/Temp")));
    // The second data folder uses the root already chosen, so it causes no further request.
    EXPECT_EQ(modGlobal.AppMVLPath, Path(QStringLiteral("data/Loggerdata/MVL")));
    EXPECT_TRUE(IsFolder(modGlobal.AppTempPath));
    EXPECT_TRUE(IsFolder(modGlobal.AppMVLPath));
    ASSERT_EQ(folderRequests.size(), 2u); // asked again after a folder that does not exist
    EXPECT_EQ(folderRequests[0].initialPath, QStringLiteral("/"));
    EXPECT_EQ(folderRequests[0].title,
              QStringLiteral("Please choose a folder in which the files should be stored."));
}

TEST_F(LoadSettingsTest, WhenOnlyTheMeasurementFolderIsMissingTheChosenFolderItselfIsItsRoot) {
    QDir(Documents()).removeRecursively();
    QDir(machine.path()).mkpath(QStringLiteral("dumps"));
    QDir(machine.path()).mkpath(QStringLiteral("data"));
    WriteUserString(QStringLiteral("AppTempPath"), Path(QStringLiteral("dumps")));
    folderAnswers = {Path(QStringLiteral("data"))};
    LoadSettings();
    EXPECT_EQ(folderRequests.size(), 1u);
    // Here MVL lies directly in the chosen folder. When both data folders are missing, a
    // Loggerdata level comes between, as in data/Loggerdata/MVL.
    EXPECT_EQ(modGlobal.AppMVLPath, Path(QStringLiteral("data/MVL")));
    EXPECT_TRUE(IsFolder(modGlobal.AppMVLPath));
}

TEST_F(LoadSettingsTest, CancellingTheFolderChoiceEndsTheProgramSilently) {
    QDir(Documents()).removeRecursively();
    // No answer is queued, so the request counts as cancelled. It is not repeated, unlike one
    // answered with a missing folder.
    EXPECT_THROW(LoadSettings(), ProcessEnded);
    EXPECT_EQ(end.ExitCode(), 0);
    EXPECT_EQ(folderRequests.size(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());
    // The test itself stores nothing, so a store file could come just from LoadSettings; its
    // absence shows that nothing was saved.
    EXPECT_FALSE(QFileInfo::exists(RegistryFilePath(RegistryRoot::CurrentUser)));
}

TEST_F(LoadSettingsTest, AMissingManualOfTheLanguageEndsTheProgramWithoutSaving) {
    QFile::remove(Path(QStringLiteral("bin/Morvale(E).pdf"))); // only the German one is left
    EXPECT_THROW(LoadSettings(), ProcessEnded);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Cannot found file \"Morvale(E).pdf\""));
    EXPECT_EQ(boxes.Shown()[0].style, MsgBoxStyle::Critical);
    // The title is already the English one, so language and title are settled before the manual is
    // looked for.
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Morvale version 1.11"));
    EXPECT_EQ(end.ExitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(RegistryFilePath(RegistryRoot::CurrentUser)));
}

TEST_F(LoadSettingsTest, AStoredManualIsKeptOnlyWhenItIsTheLanguagesManualUnderTheProgramFolder) {
    QDir(machine.path()).mkpath(QStringLiteral("bin/doc"));
    // The name differs from the usual one in case alone. It is still accepted, and the stored
    // spelling is kept.
    Touch(Path(QStringLiteral("bin/doc/MORVALE(E).PDF")));
    WriteUserString(QStringLiteral("AppHelpFile"), ProgramFolder() + QStringLiteral("/doc/MORVALE(E).PDF"));
    LoadSettings();
    EXPECT_EQ(modGlobal.AppHelpFile, ProgramFolder() + QStringLiteral("/doc/MORVALE(E).PDF"));

    // In an English run a stored path to the German manual is dropped in favour of the English one
    // in the program folder.
    WriteUserString(QStringLiteral("AppHelpFile"), ProgramFolder() + QStringLiteral("/doc/Morvale(D).pdf"));
    LoadSettings();
    EXPECT_EQ(modGlobal.AppHelpFile, ProgramFolder() + QStringLiteral("/Morvale(E).pdf"));
}

TEST_F(LoadSettingsTest, TheMachineWaitCountAndStoredFlagsAreRead) {
    WriteDWord(RegistryRoot::LocalMachine, QStringLiteral("Wait"), 25);
    WriteDWord(RegistryRoot::CurrentUser, QStringLiteral("PrintColor"), 0);
    // A flag need not be exactly 1: the stored 2 reads as true.
    WriteDWord(RegistryRoot::CurrentUser, QStringLiteral("ShowGraphTable"), 2);
    WriteDWord(RegistryRoot::CurrentUser, QStringLiteral("ShowAdditionalInfo"), 1);
    WriteUserString(QStringLiteral("Visible"), QStringLiteral("1"), QStringLiteral("Treshold")); // wrong kind
    LoadSettings();
    EXPECT_EQ(modGlobal.WaitCount, 25);
    EXPECT_FALSE(modGlobal.PrintColor);
    EXPECT_TRUE(modGlobal.ShowGraphTable);
    EXPECT_TRUE(modGlobal.ShowAdditionalInfo);
    // The stored text "1" is not converted to a number, so the default stays.
    EXPECT_FALSE(modGlobal.Threshold.Visible);
}

TEST_F(LoadSettingsTest, AFolderThatCannotBeMadeShowsTheErrorBoxAndEnds) {
    // The data root's parent is a file, so the root cannot be made.
    SetSettingsEnvironment(
        {ProgramFolder(), {{ProgramFolder(), Path(QStringLiteral("bin/Morvale(E).pdf/Loggerdata"))}}});
    // The failure is shown in a box and turned into the process end, so the caller does not get
    // the original exception.
    EXPECT_THROW(LoadSettings(), ProcessEnded);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Error position:1\r\n")));
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("Error number: 76")));
}

} // namespace
