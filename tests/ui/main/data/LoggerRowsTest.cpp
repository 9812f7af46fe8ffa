// The rows of the list of found loggers: texts, buttons, pictures and bars by
// type and state, and the end of the background discovery.
#include "DataViewFixture.h"

#include "core/LocaleService.h"

namespace main_tests {
namespace {

using LoggerRows = DataViewTest;

// Holds the three enabled flags of one row, so that a test compares them in a single expectation.
// The defaulted comparison goes member by member, so one differing flag is enough to fail it.
struct Buttons {
    bool read, start, online;
    bool operator==(const Buttons&) const = default;
};

Buttons ButtonsOf(const LoggerWorks& works, int16_t row) {
    return {works.ReadEnabled(row), works.StartEnabled(row), works.OnLineEnabled(row)};
}

// A record opened from a file gets the bare type label, without the "(32 kB)" suffix that the
// found loggers in the next test carry, and its path takes the place of a state text in the tip.
TEST_F(LoggerRows, AFileRecordShowsItsPlainLabelItsPathAndNoButton) {
    const int16_t i = FromFile(QStringLiteral("0A12F3"), LoggerType::V41, QStringLiteral("/data/a.mv2"));
    Window().Fill_lgwLogger();
    const int16_t row = Record(i).WorksRow;
    // A record without a row holds -1 here, so the test stops at once rather than look up texts
    // with a number that is no row.
    ASSERT_GT(row, 0);
    EXPECT_EQ(Works().LoggerID(row), QStringLiteral("0A12F3"));
    EXPECT_EQ(Works().LoggerType(row), QStringLiteral("TEMP 0.1"));
    EXPECT_EQ(StatusTip(row), QStringLiteral("0A12F3 - File: /data/a.mv2"));
    EXPECT_EQ(ButtonsOf(Works(), row), (Buttons{false, false, false}));
}

// The table is best read by comparing neighbours. V41 when found has all three buttons; switched
// off, it loses Read and keeps the other two. V30 in that same state loses OnLine as well, which
// is the part its type contributes.
TEST_F(LoggerRows, TypeAndStateRulesOnlyEverDisableAButton) {
    struct Case {
        // 7.2f has no entry among the type names: its label falls back to the number itself, and
        // all three buttons are off although the state is found.
        float version;
        LoggerState state;
        // Matters for the uncalibrated cases, where it picks the step named in the status: 255 and
        // 1 give start and evaluate for MP1, 2 and 3 the same for MP2, and 4 names no step. The
        // buttons are the same for all five values.
        int32_t calStep;
        const char* type;
        // The caption follows the type, not the state: empty for V90, "Delete" for V240 and
        // "Start" for the rest. The Read caption is the same in every case.
        const char* startCaption;
        Buttons buttons;
        const char* status;
    } const cases[] = {
        {LoggerType::V41, LoggerState::StateFound, 0, "TEMP 0.1 (32 kB)", "Start", {true, true, true}, "- found"},
        {LoggerType::V90, LoggerState::StateRead, 0, "KM (32 kB)", "", {true, false, true}, "- finished reading"},
        {LoggerType::V240, LoggerState::StateFound, 0, "host device (32 kB)", "Delete", {true, true, false}, "- found"},
        {LoggerType::V91, LoggerState::StateRunning, 0, "TIME (32 kB)", "Start", {false, false, true}, "- running"},
        {7.2f, LoggerState::StateFound, 0, "7.2 (32 kB)", "Start", {false, false, false}, "- found"},
        {LoggerType::V30, LoggerState::StateSwitchedOff, 0, "SOLKA (32 kB)", "Start", {false, true, false},
         "- now switched off"},
        {LoggerType::V41, LoggerState::StateSwitchedOff, 0, "TEMP 0.1 (32 kB)", "Start", {false, true, true},
         "- now switched off"},
        {LoggerType::V45, LoggerState::StateNoProgram, 0, "TEMP EVENT (32 kB)", "Start", {false, true, true},
         "- no active measuring program"},
        {LoggerType::V41, LoggerState::StateNoData, 0, "TEMP 0.1 (32 kB)", "Start", {false, true, true}, "- no data"},
        {LoggerType::V82, LoggerState::StateNotCalibrated, 255, "Volt (32 kB)", "Start", {false, true, false},
         "- is not Calibrate, Start calibration MP1"},
        {LoggerType::V82, LoggerState::StateNotCalibrated, 1, "Volt (32 kB)", "Start", {false, true, false},
         "- is not Calibrate, Evaluate calibration MP1"},
        {LoggerType::V82, LoggerState::StateNotCalibrated, 2, "Volt (32 kB)", "Start", {false, true, false},
         "- is not Calibrate, Start calibration MP2"},
        {LoggerType::V82, LoggerState::StateNotCalibrated, 3, "Volt (32 kB)", "Start", {false, true, false},
         "- is not Calibrate, Evaluate calibration MP2"},
        {LoggerType::V82, LoggerState::StateNotCalibrated, 4, "Volt (32 kB)", "Start", {false, true, false},
         "- is not Calibrate"},
    };
    for (const Case& c : cases) {
        // Clearing the records does not take their rows out of the list, which is why each pass
        // ends with DestroyValue for its own row.
        modGlobal.Loggers.clear();
        const int16_t i = Found(QStringLiteral("7A0141"), c.version, c.state);
        // Has to be set before the rebuild, because the status text is read from the row that the
        // rebuild fills.
        Record(i).CalStep = c.calStep;
        Window().Fill_lgwLogger();
        const int16_t row = Record(i).WorksRow;
        EXPECT_EQ(Works().LoggerType(row), QString::fromUtf8(c.type)) << c.version;
        EXPECT_EQ(Works().StartCaption(row), QString::fromUtf8(c.startCaption)) << c.version;
        EXPECT_EQ(Works().ReadCaption(row), QStringLiteral("Read"));
        EXPECT_EQ(ButtonsOf(Works(), row), c.buttons) << c.version << " state " << static_cast<int>(c.state);
        EXPECT_EQ(StatusTip(row), QStringLiteral("7A0141 ") + QString::fromUtf8(c.status)) << c.version;
        QString tip;
        // The picture must exist for every state in the table; the tip that comes back through the
        // second argument is not looked at here.
        EXPECT_FALSE(Works().LoggerStatus(row, tip).isNull());
        Works().DestroyValue(row);
    }
}

// Each optional part of a text has a value that suppresses it. Battery 255 drops the "Bat" part
// and current -1 drops the bracket with mA, whereas a current of 0 is a real reading and prints as
// 0.000 mA.
TEST_F(LoggerRows, TheSuffixTheMemoryTipAndTheBarInBothLanguages) {
    struct Case {
        int16_t battery;
        // Shown divided by 1000 with three decimals, so 1234 reads 1.234 mA.
        double current;
        // Printed without trailing zeros: 12.5 keeps its decimal, 40 and 100 have none.
        double level;
        const char* englishType;
        const char* englishTip;
        const char* germanTip;
    } const cases[] = {
        {255, -1, 40, "TEMP 0.1 (32 kB)", "Memory used: 40 %", "Füllstand: 40 %"},
        {100, 0, 12.5, "TEMP 0.1 (32 kB, Bat 100%)", "Memory used: 12.5 % (0.000 mA)", "Füllstand: 12,5 % (0,000 mA)"},
        {87, 1234, 100, "TEMP 0.1 (32 kB, Bat 87%)", "Memory used: 100 % (1.234 mA)", "Füllstand: 100 % (1,234 mA)"},
    };
    for (const Case& c : cases) {
        modGlobal.Loggers.clear();
        const int16_t i = Found(QStringLiteral("7A0141"), LoggerType::V41);
        LoggerRecord& r = Record(i);
        r.Battery = c.battery;
        r.Current = c.current;
        r.MemoryLevel = c.level;
        r.MemoryLevelValid = true;
        r.MemoryLevelColor = LoggerColor::Green;
        Window().Fill_lgwLogger();
        const int16_t row = r.WorksRow;
        EXPECT_EQ(Works().LoggerType(row), QString::fromUtf8(c.englishType));
        EXPECT_EQ(MemoryTip(row), QString::fromUtf8(c.englishTip));
        EXPECT_TRUE(Works().LoggerMemoryLevelVisible(row));
        {
            // Language and locale are switched together, since the expected tip needs both the
            // German word and the decimal comma. The second rebuild must renew the tip in the
            // existing row, because the row number is not read again.
            modGlobal.LanguageBase = LanguageBases::German;
            ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
            Window().Fill_lgwLogger();
            EXPECT_EQ(MemoryTip(row), QString::fromUtf8(c.germanTip));
            // The next case begins with the English texts, so the language is set back by hand;
            // the locale object ends with the block.
            modGlobal.LanguageBase = LanguageBases::English;
        }
        Works().DestroyValue(row);
    }
}

TEST_F(LoggerRows, ATypeCodeOutsideTheTableReadsInTheRegionalForm) {
    modGlobal.LanguageBase = LanguageBases::German;
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const int16_t i = Found(QStringLiteral("7A0141"), 7.2f);
    Window().Fill_lgwLogger();
    EXPECT_EQ(Works().LoggerType(Record(i).WorksRow), QStringLiteral("7,2 (32 kB)"));
}

// V15 is marked as having a valid memory level before the rebuild, just like the V41 record, so
// the difference in the bars comes from the type alone. The red status colour does not hide the
// bar of the failed one.
TEST_F(LoggerRows, TheTempLoggerNeverShowsABarAndAFailedJobShowsInRed) {
    const int16_t temp = Found(QStringLiteral("7A0115"), LoggerType::V15);
    const int16_t failed = Found(QStringLiteral("7A0141"), LoggerType::V41);
    Record(temp).MemoryLevelValid = true;
    Record(failed).MemoryLevelValid = true;
    Record(failed).StatusColor = LoggerColor::Red;
    Window().Fill_lgwLogger();
    EXPECT_FALSE(Works().LoggerMemoryLevelVisible(Record(temp).WorksRow));
    // The rebuild withdraws the flag in the record itself, not just the bar in the row.
    EXPECT_FALSE(Record(temp).MemoryLevelValid);
    EXPECT_TRUE(Works().LoggerMemoryLevelVisible(Record(failed).WorksRow));
    EXPECT_EQ(Works().ValueForeColor(Record(failed).WorksRow), static_cast<uint32_t>(LoggerColor::Red));
    EXPECT_EQ(Works().ValueForeColor(Record(temp).WorksRow), static_cast<uint32_t>(LoggerColor::WindowText));
}

// Three records give two rows: the one that was merely added keeps -1. The second rebuild has to
// recognise the rows already there, so the numbers must stay the same as well as the count.
TEST_F(LoggerRows, ASecondRebuildMakesNoRowAndFreeOrAllocatedRecordsGetNone) {
    const int16_t a = Found(QStringLiteral("7A0141"), LoggerType::V41);
    const int16_t allocated = AddLogger(QStringLiteral("7A0241"));
    const int16_t b = FromFile(QStringLiteral("7A0341"), LoggerType::V41, QStringLiteral("/x.mv2"));
    Window().Fill_lgwLogger();
    const int16_t rowA = Record(a).WorksRow;
    const int16_t rowB = Record(b).WorksRow;
    EXPECT_EQ(Record(allocated).WorksRow, -1);
    EXPECT_EQ(Works().RowOrder().size(), 2u);
    Window().Fill_lgwLogger();
    EXPECT_EQ(Works().RowOrder().size(), 2u);
    EXPECT_EQ(Record(a).WorksRow, rowA);
    EXPECT_EQ(Record(b).WorksRow, rowB);
}

// A rebuild with no records leaves the discovery running. The first one with a record stops it,
// and the second must not repeat the library calls, so the expected list holds one stop and one
// close.
TEST_F(LoggerRows, TheDiscoveryStopsOnceAtTheFirstRebuildWithARecord) {
    ASSERT_TRUE(Window().TriggerRunning());
    Window().Fill_lgwLogger();
    EXPECT_TRUE(Window().TriggerRunning());
    library->Calls.clear();
    Found(QStringLiteral("7A0141"), LoggerType::V41);
    Window().Fill_lgwLogger();
    Window().Fill_lgwLogger();
    EXPECT_FALSE(Window().TriggerRunning());
    EXPECT_EQ(LibraryCalls(), (std::vector<std::string>{"StopSearchTrigger", "Close"}));
}

} // namespace
} // namespace main_tests
