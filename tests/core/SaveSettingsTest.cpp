/*
 * Checks what saving the settings puts into the registry and that loading gets it back. Each test
 * loads first, which fills the global state, then changes some fields, saves, and reads the stored
 * values directly. Two sources outside that state also feed the save: a function that tells
 * whether the graph's table is shown, and the main window for its placement. The last tests cover
 * saving as part of the program's end, and a value that cannot be stored.
 */
#include "core/SaveSettings.h"
#include "core/ExitProgram.h"
#include "core/LoadSettings.h"
#include "core/ZoomTable.h"

#include "SettingsFixture.h"
#include "StandInWindow.h"

using namespace platform;

namespace {

struct SaveSettingsTest : SettingsTest {
    // The source function and the window pointer are kept outside the fixture and would reach the
    // next test. The window is a local of its test and already gone by now, so the pointer must
    // not stay.
    void TearDown() override {
        SetShowGraphTableSource({});
        SetMainWindowForSettings(nullptr);
        SettingsTest::TearDown();
    }
    // A missing value or another kind is recorded as a failure, and the test goes on with a
    // number. The cast brings back the sign of values such as -550.
    static int32_t StoredDWord(const QString& name, const QString& subkey = {}) {
        const auto value = ReadUser(name, subkey);
        EXPECT_TRUE(value && value->kind == RegValueKind::DWord) << name.toStdString();
        return value ? static_cast<int32_t>(value->number) : 0;
    }
};

TEST_F(SaveSettingsTest, ThresholdsAndZoomRoundTrip) {
    LoadSettings();
    modGlobal.Threshold.Visible = true;
    modGlobal.Threshold.MinValue = -5.5;
    modGlobal.Threshold.MiddleValue = 20.125; // stored times 100: 2012.5, ties to even
    modGlobal.Threshold.MaxOn = false;
    modGlobal.Threshold.MaxColor = 0x00FF00;
    modGlobal.ZoomTable[2].Zoom = 35; // "TEMP 0.1"
    modGlobal.ZoomTable[1].Zoom = 60; // "SOLKA", shared with entry 13, which is written last
    modGlobal.ZoomTable[13].Zoom = 50;
    SaveSettings();

    // -5.5 times 100.
    EXPECT_EQ(StoredDWord(QStringLiteral("Min Value"), QStringLiteral("Treshold")), -550);
    EXPECT_EQ(StoredDWord(QStringLiteral("Middle Value"), QStringLiteral("Treshold")), 2012);
    EXPECT_EQ(StoredDWord(QStringLiteral("Max On"), QStringLiteral("Treshold")), 0);
    EXPECT_EQ(StoredDWord(QStringLiteral("TEMP 0.1"), QStringLiteral("Zoom")), 35);

    // Clears the memory, so that everything compared below has come out of the registry.
    modGlobal = GlobalState{};
    LoadSettings();
    const ThresholdSettings& t = modGlobal.Threshold;
    EXPECT_TRUE(t.Visible);
    EXPECT_EQ(t.MinValue, -5.5);
    // The half lost in rounding does not return: 2012 divided by 100 is 20.12, not 20.125.
    EXPECT_EQ(t.MiddleValue, 20.12);
    EXPECT_FALSE(t.MaxOn);
    EXPECT_EQ(t.MaxColor, 0x00FF00);
    EXPECT_EQ(modGlobal.ZoomTable[2].Zoom, 35);
    // Entry 1 was saved as 60, but entry 13 wrote its 50 under the same name afterwards, so both
    // load 50.
    EXPECT_EQ(modGlobal.ZoomTable[1].Zoom, 50);
    EXPECT_EQ(modGlobal.ZoomTable[13].Zoom, 50);
    EXPECT_EQ(modGlobal.ZoomTable[0].Zoom, 80);
}

TEST_F(SaveSettingsTest, WritesTheFoldersOptionsAndPortSettings) {
    LoadSettings();
    modGlobal.PrintColor = false;
    modGlobal.ComSettings.Number = 3;
    modGlobal.ComSettings.Type = 2;
    SaveSettings();
    EXPECT_EQ(StoredDWord(QStringLiteral("Language")), LanguageBases::English);
    EXPECT_EQ(ReadUser(QStringLiteral("AppMVLPath"))->text, modGlobal.AppMVLPath);
    EXPECT_EQ(ReadUser(QStringLiteral("AppHelpFile"))->text, modGlobal.AppHelpFile);
    EXPECT_EQ(StoredDWord(QStringLiteral("DefaultIcon")), 0);
    EXPECT_EQ(StoredDWord(QStringLiteral("PrintColor")), 0);
    EXPECT_EQ(StoredDWord(QStringLiteral("Number"), QStringLiteral("Com")), 3);
    EXPECT_EQ(StoredDWord(QStringLiteral("Type"), QStringLiteral("Com")), 2);
    EXPECT_FALSE(ReadUser(QStringLiteral("frmMain Width"))); // no main window, no placement
}

TEST_F(SaveSettingsTest, TheGraphTableSwitchComesFromTheGraphOnceItExists) {
    WriteDWord(RegistryRoot::CurrentUser, QStringLiteral("ShowGraphTable"), 1);
    LoadSettings();
    // With no source set, the value loaded before is written back.
    SaveSettings();
    EXPECT_EQ(StoredDWord(QStringLiteral("ShowGraphTable")), 1);
    // The graph's answer now wins over the 1 that was loaded.
    SetShowGraphTableSource([] { return false; });
    SaveSettings();
    EXPECT_EQ(StoredDWord(QStringLiteral("ShowGraphTable")), 0);
}

TEST_F(SaveSettingsTest, TheConfirmedEndSavesTheMainWindowPlacementLast) {
    LoadSettings();
    StandInWindow window;
    window.geometry = QRect(10, 20, 700, 400);
    SetMainWindowForSettings(&window);
    SetSaveSettingsHook(SaveSettings);
    // The answer has to be queued before the call, since the confirmation is asked inside it.
    boxes.Answer(MsgBoxResult::Yes);
    EXPECT_THROW(ExitProgram(false), ProcessEnded);
    // TearDown does not reset this hook, so the test does.
    SetSaveSettingsHook({});
    // Sizes and positions are stored as pixels times 15: the width 700 gives 10500 and the top 20
    // gives 300.
    EXPECT_EQ(StoredDWord(QStringLiteral("frmMain Width")), 700 * 15);
    EXPECT_EQ(StoredDWord(QStringLiteral("frmMain Top")), 20 * 15);
    EXPECT_EQ(StoredDWord(QStringLiteral("frmMain WindowState")), 0);
    EXPECT_EQ(StoredDWord(QStringLiteral("Language")), LanguageBases::English);
}

TEST_F(SaveSettingsTest, AThresholdTooLargeToStoreShowsTheErrorBoxAndEnds) {
    LoadSettings();
    // Times 100 this is 1e14, far beyond the 32 bits of a DWord.
    modGlobal.Threshold.MaxValue = 1e12;
    EXPECT_THROW(SaveSettings(), ProcessEnded);
    // Exactly one box is expected, and the assertion also protects the access to the first element
    // below.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Error position:3\r\n")));
}

} // namespace
