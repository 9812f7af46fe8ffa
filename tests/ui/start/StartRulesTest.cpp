// The start dialog's rules without a window: start time and interval, the
// end of recording, the start record of type 1.5, the texts of its fill, the
// window arrangement and the calibrate settings.
#include "TestSupport.h"
#include "tests/ui/main/MemoryGeometry.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/clsRegistry.h"
#include "platform/Clock.h"
#include "ui/start/EndOfRecording.h"
#include "ui/start/FillTexts.h"
#include "ui/start/StartBuilders.h"
#include "ui/start/StartLayouts.h"
#include "ui/start/StartTimeRules.h"

#include <gtest/gtest.h>

namespace {

using namespace start_rules;
using namespace Qt::StringLiterals;

// Calls the start dialog's rule functions directly, without a window, and compares the results
// with worked figures. The time rules take "now" as an argument, so just the test of Now itself
// needs a virtual clock. Texts, builders and settings read or write the shared modGlobal, which
// the Texts fixture replaces with a fresh GlobalState before and after each test; Builders and
// CalibrateSettings derive from it and add loggers or a registry path. The layout tests fill an
// in-memory geometry, arrange it and read the boxes back in twips.
QDateTime At(int h, int m, int s, QDate day = QDate(2024, 5, 14)) {
    return QDateTime(day, QTime(h, m, s));
}

// QDateTime compares to the millisecond, so the 750 ms have to be gone, not just left out of the
// display.
TEST(StartTimeRules, NowIsTheClockCutToWholeSeconds) {
    platform::VirtualClock clock(QDateTime(QDate(2024, 5, 14), QTime(10, 0, 30, 750)));
    platform::ScopedClock use(clock);
    EXPECT_EQ(Now(), At(10, 0, 30));
}

// The least lead is two minutes. A start below it goes to now plus two minutes with the seconds
// cut: 10:01:30 typed at 10:00:30 becomes 10:02:00, which is itself just 90 seconds ahead.
// Checking that value again yields 10:02:00 once more, so the correction is stable.
TEST(StartTimeRules, ATypedStartKeepsTheLeastLeadAndTheLongestDelay) {
    const QDateTime now = At(10, 0, 30);
    struct Case {
        QDateTime typed;
        QDateTime kept;
    } cases[] = {
        {At(10, 3, 30), At(10, 3, 30)},                                       // 3 minutes ahead stays
        {At(10, 2, 30), At(10, 2, 30)},                                       // exactly the lead
        {At(10, 1, 30), At(10, 2, 0)},                                        // 1 minute: now + 2 min, seconds 0
        {At(9, 0, 0), At(10, 2, 0)},                                          // in the past
        {now.addDays(200), WholeMinute(now.addSecs(kLongestDelaySeconds))},   // 200 days
        {now.addSecs(16711422), now.addSecs(16711422)},                       // the longest delay stays
        {now.addSecs(16711423), WholeMinute(now.addSecs(16711422))},          // one more is cut back
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedStart(c.typed, now), c.kept) << c.typed.toString().toStdString();
    EXPECT_EQ(EarliestDelayedStart(now), At(10, 2, 0));
}

TEST(StartTimeRules, TheIntervalIsAtLeastOneSecondAndForSuppliedSensorsLongerThanTheSupply) {
    struct Case {
        QTime interval;
        IntervalFloor floor;
        // Empty means that the entered interval stands; a value is the one to put in its place.
        std::optional<QTime> raised;
    } cases[] = {
        {QTime(0, 0, 0), {LoggerType::V15, true, 0}, QTime(0, 0, 1)},
        {QTime(0, 0, 1), {LoggerType::V15, true, 0}, std::nullopt},
        {QTime(0, 0, 5), {LoggerType::V81, true, 9}, QTime(0, 0, 10)},
        {QTime(0, 0, 10), {LoggerType::V81, true, 9}, std::nullopt},
        {QTime(0, 0, 11), {LoggerType::V82, true, 9}, std::nullopt},
        {QTime(0, 0, 0), {LoggerType::V82, true, 255}, QTime(0, 4, 16)},
        {QTime(0, 0, 5), {LoggerType::V81, true, 0}, std::nullopt},
        {QTime(0, 0, 5), {LoggerType::V81, true, 256}, std::nullopt},
        {QTime(0, 0, 5), {LoggerType::V83, true, 9}, std::nullopt},
        {QTime(0, 0, 5), {LoggerType::V81, false, 9}, std::nullopt}, // all loggers read no record
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaisedInterval(c.interval, c.floor), c.raised)
            << c.interval.toString().toStdString() << " supply " << c.floor.sensorSupply;
}

// Some widths depend on the choices as well as on the type: V45 needs 2 bytes with the first
// choice at 0 but 1 with -1, and V61 goes from 4 to 6 when the second is set. V90 and V91 have no
// width at all, so a caller must test the result before dividing by it.
TEST(EndOfRecording, TheSampleWidthsOfTheTypes) {
    using namespace LoggerType;
    struct Case {
        float version;
        SampleChoices choices;
        std::optional<int> bytes;
    } cases[] = {
        {V15, {}, 1},       {V30, {}, 1},       {V40, {0, false}, 2}, {V41, {1, false}, 2},
        {V42, {2, false}, 1}, {V43, {}, 2},     {V45, {0, false}, 2}, {V45, {-1, false}, 1},
        {V50, {}, 1},       {V51, {-1, true}, 2}, {V51, {}, 1},       {V52, {-1, true}, 4},
        {V53, {}, 2},       {V62, {-1, true}, 4}, {V61, {-1, true}, 6}, {V61, {}, 4},
        {V80, {}, 1},       {V81, {}, 2},       {V83, {}, 2},         {V93, {}, 2},
        {V31, {}, 2},       {V91, {}, std::nullopt}, {V90, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesPerSample(c.version, c.choices), c.bytes) << c.version;
}

TEST(EndOfRecording, TheWorkedExampleTheCapAndAMemoryWithoutRoom) {
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    // The usable bytes are kB x 1024 - first position + 1, here 65,536 - 33 + 1 = 65,504. The
    // first sample falls on the start itself, so the end lies 65,503 one-minute intervals later:
    // 45 days, 11 hours and 43 minutes.
    EXPECT_EQ(EndOfRecording({64, 33}, 1, QTime(0, 1), start), QDateTime(QDate(2024, 2, 15), QTime(11, 43)));
    // A long interval on a large memory stops at 2,000,000,000 s.
    EXPECT_EQ(EndOfRecording({4096, 1}, 1, QTime(23, 59, 59), start), start.addSecs(2000000000));
    // Above 2 GB the usable bytes need 64 bits.
    EXPECT_EQ(EndOfRecording({2097153, 1}, 2, QTime(0, 0, 1), start), start.addSecs(1073742335));
    // Six bytes per sample leave a fraction: the end is still a whole second.
    const std::optional<QDateTime> fractional = EndOfRecording({1, 63}, 6, QTime(0, 0, 7), start);
    // This has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(fractional);
    EXPECT_EQ(fractional->time().msec(), 0);
    // The fraction is cut after the multiplication, not before it: rounding 160.33 samples down
    // first would give 159 x 7 = 1113 seconds.
    EXPECT_EQ(*fractional, start.addSecs(1115)); // (962 / 6 - 1) x 7 = 1115.33
    // Less than one sample: no end before the start.
    EXPECT_EQ(EndOfRecording({0, 33}, 1, QTime(0, 1), start), std::nullopt);
    // 1024 - 1024 + 1 leaves one usable byte, half a sample of two bytes.
    EXPECT_EQ(EndOfRecording({1, 1024}, 2, QTime(0, 1), start), std::nullopt);
}

// Base for tests that touch modGlobal. Tests of one program run share that object, so a language,
// date format or logger left behind would reach the next test.
struct Texts : ::testing::Test {
    void SetUp() override { modGlobal = GlobalState{}; }
    void TearDown() override { modGlobal = GlobalState{}; }
};

TEST_F(Texts, TheEndInBothLanguages) {
    const QDateTime end(QDate(2024, 2, 15), QTime(11, 43));
    {
        // The inner block ends the German locale before the English one is set, so the two scoped
        // locales don't nest.
        ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        modGlobal.DateFormat = u"dd.MM.yyyy"_s;
        EXPECT_EQ(EndText(end), u"15.02.2024 11:43:00"_s);
    }
    ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    modGlobal.DateFormat = u"dd/MM/yyyy"_s;
    EXPECT_EQ(EndText(end), u"15/02/2024 11:43:00"_s);
}

// The language of the title follows modGlobal.LanguageBase; no locale is set here. Without a name
// the ID stands alone, with no empty brackets.
TEST_F(Texts, TheTitleWithAndWithoutAName) {
    modGlobal.LanguageBase = LanguageBases::English;
    EXPECT_EQ(start_fills::LoggerTitle(u"Cellar"_s, u"0A1B2C"_s), u"Start of Cellar(0A1B2C)"_s);
    EXPECT_EQ(start_fills::LoggerTitle(QString(), u"0A1B2C"_s), u"Start of 0A1B2C"_s);
    modGlobal.LanguageBase = LanguageBases::German;
    EXPECT_EQ(start_fills::LoggerTitle(QString(), u"0A1B2C"_s), u"Start von 0A1B2C"_s);
}

// An id of 0 stands for no warning and no tip. The last two rows share the fallback, 200 with
// warning 318, so an empty marker string must be readable without indexing into it. FD differs
// from the fallback just in its range text.
TEST_F(Texts, TheFourSensorMarkersOfATempLogger) {
    struct Case {
        std::string endMarker;
        int32_t range, warning, tip;
    } cases[] = {
        {"\xAD\xAD", 200, 0, 0},
        {"\xD5\xD5", 201, 317, 319},
        {"\xFD\xFD", 202, 318, 319},
        {"\xFF\xFF", 200, 318, 319},
        {"", 200, 318, 319}, // no marker: any other value
    };
    for (const Case& c : cases) {
        const start_fills::RangeTextIds ids = start_fills::RangeTexts15(start_fills::SensorMarker(c.endMarker));
        EXPECT_EQ(ids.range, c.range);
        EXPECT_EQ(ids.warning, c.warning);
        EXPECT_EQ(ids.warningTip, c.tip);
    }
}

// The seconds are written as three hex bytes, the upper two raised by one. 600 s is 00 02 58 and
// becomes 01 03 58. The middle byte wraps without a carry: 65,535 s is 00 FF FF and becomes 01 00
// FF, while 65,536 s is 01 00 00 and becomes 02 01 00.
TEST(StartBuilders, TheIntervalEncoding) {
    struct Case {
        QTime interval;
        const char* text;
    } cases[] = {
        {QTime(0, 0, 1), "010101"},   {QTime(0, 1, 0), "01013C"},   {QTime(0, 1, 30), "01015A"},
        {QTime(0, 10, 0), "010358"},  {QTime(1, 0, 0), "010F10"},   {QTime(18, 7, 59), "01FFFF"},
        {QTime(18, 12, 15), "0100FF"}, {QTime(18, 12, 16), "020100"}, {QTime(23, 59, 59), "02527F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(start_builders::IntervalText(c.interval), c.text) << c.interval.toString().toStdString();
}

struct Builders : Texts {
    void SetUp() override {
        // The base must run first: it replaces modGlobal and would wipe loggers added before it.
        Texts::SetUp();
        for (int i = 0; i < 4; ++i)
            AddLogger(QString::number(i));
        // What an earlier start of another type left.
        StartSettingsRecord& s = modGlobal.StartSettings;
        // These five values differ from what ExpectRecord requires, so a field that the builder
        // skips fails the check instead of passing on its default.
        s.TypeParameters = "5A50";
        s.OptionBits = 0xA8;
        s.NewName = u"Old"_s;
        s.StartNow = true;
        s.SwitchOff = true;
    }
    start_builders::StartInputs Inputs(int16_t position, const QString& name) const {
        return {position, name, QDateTime(QDate(2024, 5, 14), QTime(10, 32)), QTime(0, 1, 30), 0};
    }
    // Repeats the fixed start and interval of Inputs, where 1:30 is 90 s or 5A in hex. A change to
    // one of the two helpers needs the same change in the other.
    void ExpectRecord(int16_t target, const QString& name) const {
        const StartSettingsRecord& s = modGlobal.StartSettings;
        EXPECT_EQ(s.TargetIndex, target);
        EXPECT_EQ(s.IntervalText, "01015A");
        EXPECT_FALSE(s.StartNow);
        EXPECT_EQ(s.StartAt, OleDate::FromDateTime(QDate(2024, 5, 14), QTime(10, 32)));
        EXPECT_FALSE(s.SwitchOff);
        EXPECT_EQ(s.TypeParameters, "0000");
        EXPECT_EQ(s.NewName, name);
        EXPECT_EQ(s.OptionBits, 0);
    }
};

TEST_F(Builders, OneTempLoggerIsMarkedAndItsRecordWrittenWhateverAnEarlierStartLeft) {
    // The blanks around the name test the trimming: the record must hold the bare name.
    ASSERT_TRUE(start_builders::BuildStartSettings(LoggerType::V15, Inputs(3, u"  Cellar 1 "_s)));
    ExpectRecord(3, u"Cellar 1"_s);
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ(modGlobal.Loggers[static_cast<size_t>(i)].Job, i == 3 ? LoggerJob::JobStart : LoggerJob::JobNone);
}

TEST_F(Builders, AllTempLoggersMarkNoneAndTargetNone) {
    // Position -2 stands for all loggers. It goes into the record unchanged and no logger gets a
    // job, so TargetIndex alone says that all are meant.
    ASSERT_TRUE(start_builders::BuildStartSettings(LoggerType::V15, Inputs(-2, QString())));
    ExpectRecord(-2, QString());
    for (const LoggerRecord& r : modGlobal.Loggers)
        EXPECT_EQ(r.Job, LoggerJob::JobNone);
}

TEST_F(Builders, ACodeWithoutABuilderLeavesTheRecordAndTheLoggersAsTheyAre) {
    // A copy is needed because the builder writes the global record in place; a reference would
    // compare the record with itself.
    const StartSettingsRecord before = modGlobal.StartSettings;
    EXPECT_FALSE(start_builders::BuildStartSettings(LoggerType::V91, Inputs(3, u"x"_s)));
    EXPECT_EQ(modGlobal.StartSettings.TypeParameters, before.TypeParameters);
    EXPECT_EQ(modGlobal.StartSettings.NewName, before.NewName);
    EXPECT_EQ(modGlobal.StartSettings.OptionBits, before.OptionBits);
    EXPECT_EQ(modGlobal.Loggers[3].Job, LoggerJob::JobNone);
}

// The window arrangement of type 1.5 on the in-memory store, with the
// figures of the worked example.
TEST(StartLayouts, TheTempWindowToTheTwip) {
    main_tests::MemoryGeometry g;
    for (const char* name : {"fraLoggerInfo", "fraLoggerSettings", "cmdCarryOut", "cmdCancel", "cmdCalibrate"})
        g[QString::fromLatin1(name)];
    g[u"fraLoggerInfo"_s].box = {100, 10, 4000, 1400};
    g[u"fraLoggerSettings"_s].box = {100, 10, 4600, 2200};
    g[u"cmdCarryOut"_s].caption = u"&Execute"_s;
    g[u"cmdCancel"_s].caption = u"Clo&se"_s;
    g[u"cmdCalibrate"_s].shown = false;
    g.pinnedWidths = {{u"&Execute"_s, 690}, {u"Clo&se"_s, 520}};
    g.frameMargins = {45, 360, 45, 45}; // 90 in width, 405 in height
    g.availableArea = {0, 0, 15360, 11520};
    g.clientWidth = 10;
    g.clientHeight = 10;

    // The client is 4,600 + 2 x 100 = 4,800 wide and 3,710 + 295 + 50 = 4,055 high. The frame
    // margins make that 4,890 x 4,460 outside, which is centred on the screen: (15,360 - 4,890) /
    // 2 = 5,235 and (11,520 - 4,460) / 2 = 3,530.
    start_layouts::ArrangeWindow(g, 4600, {u"fraLoggerInfo"_s, u"fraLoggerSettings"_s}, {});

    // The info frame is widened to the page width and keeps its height. Rows are 50 apart: it ends
    // at 1,410, so the settings frame starts at 1,460, ends at 3,660, and the buttons start at
    // 3,710.
    EXPECT_EQ(g.Box(u"fraLoggerInfo"_s), (ui::TwipsBox{100, 10, 4600, 1400}));
    EXPECT_EQ(g.Box(u"fraLoggerSettings"_s), (ui::TwipsBox{100, 1460, 4600, 2200}));
    // Both buttons take the width of the wider caption, 690 + 195 = 985. The gap of 50 straddles
    // the client's middle at 2,400, so one ends at 2,375 and the other starts at 2,425.
    EXPECT_EQ(g.Box(u"cmdCarryOut"_s), (ui::TwipsBox{1390, 3710, 985, 295}));
    EXPECT_EQ(g.Box(u"cmdCancel"_s), (ui::TwipsBox{2425, 3710, 985, 295}));
    // The outer window 4,890 x 4,460 at (5,235, 3,530).
    EXPECT_EQ(g.client, (ui::TwipsBox{5235 + 45, 3530 + 360, 4800, 4055}));
    EXPECT_TRUE(g.Shown(u"cmdCarryOut"_s));
    EXPECT_TRUE(g.Shown(u"cmdCancel"_s));
    EXPECT_FALSE(g.Shown(u"cmdCalibrate"_s));
}

TEST(StartLayouts, ThreeButtonsCentreCalibrateWithFiftyBetweenNeighbours) {
    main_tests::MemoryGeometry g;
    for (const char* name : {"fraLoggerInfo", "cmdCarryOut", "cmdCancel", "cmdCalibrate"})
        g[QString::fromLatin1(name)].caption = u"12345"_s;
    g[u"fraLoggerInfo"_s].box = {100, 10, 3000, 1000};
    g[u"cmdCalibrate"_s].shown = false;
    g.availableArea = {0, 0, 15360, 11520};

    // Naming Calibrate here is what shows it, as it goes in hidden. The 120 widens all three
    // buttons, not just the middle one.
    start_layouts::ArrangeWindow(g, 3000, {u"fraLoggerInfo"_s}, {start_layouts::kCalibrate, 120});

    // B = 500 + 195 + 120; the client is 3,200 wide, its middle 1,600.
    EXPECT_EQ(g.Box(u"cmdCalibrate"_s), (ui::TwipsBox{1600 - 407.5f, 1060, 815, 315}));
    // Half twips survive the layout: Calibrate starts at 1,192.5 and this button ends at 1,142.5.
    // Halves are exact in floating point, so comparing for equality works.
    EXPECT_EQ(g.Right(u"cmdCarryOut"_s) + 50, g.Left(u"cmdCalibrate"_s));
    EXPECT_EQ(g.Right(u"cmdCalibrate"_s) + 50, g.Left(u"cmdCancel"_s));
    EXPECT_TRUE(g.Shown(u"cmdCalibrate"_s));
}

struct CalibrateSettings : Texts {
    void SetUp() override {
        Texts::SetUp();
        modGlobal.RegistryBase = u"SOFTWARE\\VELK GmbH\\Morvale"_s;
    }
    // A failed ASSERT leaves just this helper; the calling test goes on to its next line.
    void Set(RegistryRoot root, const QString& name, int32_t value) {
        bool success = false;
        clsRegistry().SetRegDWord(root, modGlobal.RegistryBase, name, success, value);
        ASSERT_TRUE(success);
    }
    testing_support::TempConfigDir config;
};

// The first two checks need the store still empty, so they must stay ahead of the writes. Position
// -2 gives false even while both values are 1, and a stored 0 reads the same as a missing value.
TEST_F(CalibrateSettings, MissingCountsAsOffAndAllLoggersNeverCalibrate) {
    EXPECT_FALSE(start_layouts::CalibrateSetting(0));
    EXPECT_FALSE(start_layouts::ReferenceSetting(0));
    Set(RegistryRoot::CurrentUser, u"Calibrate"_s, 1);
    Set(RegistryRoot::LocalMachine, u"ZAV"_s, 1);
    EXPECT_TRUE(start_layouts::CalibrateSetting(0));
    EXPECT_TRUE(start_layouts::ReferenceSetting(0));
    EXPECT_FALSE(start_layouts::CalibrateSetting(-2));
    EXPECT_FALSE(start_layouts::ReferenceSetting(-2));
    Set(RegistryRoot::CurrentUser, u"Calibrate"_s, 0);
    EXPECT_FALSE(start_layouts::CalibrateSetting(0));
}

} // namespace
