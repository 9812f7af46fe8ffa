// The pages of the types with a one-channel threshold offscreen: what their
// fills show and store, their buttons, the resolution of a temperature
// logger, and their arrangement with the real font in both languages.
#include "StartFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "core/clsRegistry.h"
#include "ui/start/UpDown.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;

// Opens the pages offscreen through the fixture and checks what they show and what they store. The
// usual path is to set the language or registry value, add a logger with AddOf, adjust its record
// and then call Open with its position, or with -2 for all loggers. The page is filled while it
// opens, so the record has to be complete by then. Controls are then found by name and operated,
// and the results are read from the controls, from Limits() or from modGlobal.StartSettings. The
// loops click cmdCancel or cmdCarryOut before they open the next page.
class Pages : public StartDialogTest {
protected:
    // Returns the new logger's position, which Open takes. Just the first character of the marker
    // is used, and it is doubled, as the record holds it twice: "\xC7" is stored as C7 C7. A
    // threshold that is on is stored as -1, not 1.
    int16_t AddOf(const char* marker, bool thresholdOn = false) {
        const int16_t i = AddTemp(u"7A0051"_s);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.EndMarker = std::string(2, *marker);
        r.StatusFlags[0] = thresholdOn ? -1 : 0;
        r.Unit = u"°C"_s;
        return i;
    }
    QString Text(const QString& label) { return Find<QLabel>(label).text(); }
    // Call it before Open, because the setting decides which buttons the page shows. A failed
    // ASSERT ends this helper but not the test that called it.
    void SetCalibrate(int32_t value) {
        bool success = false;
        clsRegistry().SetRegDWord(RegistryRoot::CurrentUser, modGlobal.RegistryBase, u"Calibrate"_s, success, value);
        ASSERT_TRUE(success);
    }
};

TEST_F(Pages, TheFillsOfTypeRecordAndMode) {
    const struct {
        const char* what;
        float version;
        bool german;
        bool one;
        const char* marker;
        // The limits the logger reported, lower one first; empty stands for settings that were
        // never read. Type 4.3 then falls back to 10 and 20 for one logger and to 0 and 1019 for
        // all.
        std::vector<double> calValues;
        QString title;
        QString type;
        QString range;
        QString warning;
        // Kept apart from the text because the two don't go together: 4.1 with D5 has a warning
        // text in a hidden label, while 4.3 has an empty label that isn't hidden.
        bool warningShown;
        int resolution; // the selected option, -1 for none
        // The stored limits keep their decimals while the boxes show them rounded: 10.25 and 20.75
        // stay in the values, but the boxes read 10 and 21.
        std::vector<double> values;
        double lowest;
        double highest;
        QString under;
        QString upper;
    } cases[] = {
        {"4.0 C7", LoggerType::V40, false, true, "\xC7", {}, u"Start of 7A0051"_s, u"TEMP 0.1"_s,
         u"-40 °C to +85 °C"_s, u"(+120 °C)"_s, true, 0, {20, 35}, -40, 120, u"20"_s, u"35"_s},
        {"4.1 D5", LoggerType::V41, false, true, "\xD5", {}, u"Start of 7A0051"_s, u"TEMP 0.1"_s,
         u"-20 °C to +85 °C"_s, u"(+105 °C)"_s, false, 2, {20, 35}, -20, 105, u"20"_s, u"35"_s},
        {"4.2 0x41 as AD", LoggerType::V42, false, true, "\x41", {}, u"Start of 7A0051"_s, u"TEMP 0.1"_s,
         u"-40 °C to +85 °C"_s, u"(+120 °C)"_s, false, 2, {20, 35}, -40, 85, u"20"_s, u"35"_s},
        {"4.0 all", LoggerType::V40, false, false, "\xC7", {}, u"Start of All logger"_s, u"TEMP 0.1"_s,
         u"All logger"_s, QString(), true, -1, {20, 35}, -40, 120, u"20"_s, u"35"_s},
        {"4.5 one", LoggerType::V45, false, true, "\xAD", {}, u"Start of 7A0051"_s, u"TEMP EVENT"_s,
         u"-40 °C to +85 °C"_s, u"(+120 °C)"_s, true, 0, {20, 35}, -40, 120, u"20"_s, u"35"_s},
        {"4.5 all", LoggerType::V45, false, false, "\xAD", {}, u"Start of All logger"_s, u"TEMP EVENT"_s,
         u"All logger"_s, QString(), true, -1, {20, 35}, -40, 120, u"20"_s, u"35"_s},
        {"4.3 one", LoggerType::V43, false, true, "\xAD", {10.25, 20.75, 0}, u"TEMP-TK 7A0051"_s, u"TEMP-TK"_s,
         u"0 °C to 1020 °C"_s, QString(), true, -1, {10.25, 20.75}, 0, 1020, u"10"_s, u"21"_s},
        {"4.3 one German", LoggerType::V43, true, true, "\xAD", {10.25, 20.75}, u"TEMP-TK 7A0051"_s,
         u"TEMP-TK"_s, u"0 °C bis 1020 °C"_s, QString(), true, -1, {10.25, 20.75}, 0, 1020, u"10"_s, u"21"_s},
        {"4.3 all", LoggerType::V43, false, false, "\xAD", {}, u"TEMP-TK All logger"_s, u"TEMP-TK"_s,
         u"All logger"_s, QString(), true, -1, {0, 1019}, 1, 1020, u"0"_s, u"1019"_s},
        {"4.3 settings never read", LoggerType::V43, false, true, "\xAD", {}, u"TEMP-TK 7A0051"_s, u"TEMP-TK"_s,
         u"0 °C to 1020 °C"_s, QString(), true, -1, {10, 20}, 0, 1020, u"10"_s, u"20"_s},
        {"5.0 one", LoggerType::V50, false, true, "\xAD", {}, u"Start of 7A0051"_s, u"NOVRA"_s,
         u"5 % up to 95 %"_s, QString(), true, -1, {30, 40}, 5, 95, u"30"_s, u"40"_s},
        {"5.0 all", LoggerType::V50, true, false, "\xAD", {}, u"Start von Alle Logger"_s, u"NOVRA"_s,
         u"5 % bis 95 %"_s, QString(), true, -1, {30, 40}, 5, 95, u"30"_s, u"40"_s},
        {"8.0 one German", LoggerType::V80, true, true, "\xAD", {}, u"Start von 7A0051"_s, u"VOLT"_s,
         u"0 bis 2,5 V"_s, QString(), true, -1, {1, 2}, 0, 2.5, u"1,00"_s, u"2,00"_s},
        {"8.0 all", LoggerType::V80, false, false, "\xAD", {}, u"Start of All logger"_s, u"VOLT"_s,
         u"All logger"_s, QString(), true, -1, {1, 2}, 0, 2.5, u"1.00"_s, u"2.00"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseLanguage(c.german);
        // Leaves the case with one logger, so no record of an earlier case can show through.
        modGlobal.Loggers.clear();
        const int16_t i = AddOf(c.marker);
        // Must come before Open, which reads the limits for the fill.
        modGlobal.Loggers.at(static_cast<size_t>(i)).CalValues = c.calValues;
        Open(c.one ? i : -2, c.version);
        EXPECT_EQ(dialog->Window()->windowTitle(), c.title);
        EXPECT_EQ(Text(u"lblType"_s), c.type);
        EXPECT_EQ(Text(u"lblRange"_s), c.range);
        EXPECT_EQ(Text(u"lblWarning"_s), c.warning);
        // isHidden asks about the label's own state; isVisible would also be false when a parent
        // isn't shown.
        EXPECT_EQ(!Find<QLabel>(u"lblWarning"_s).isHidden(), c.warningShown);
        EXPECT_EQ(Find<QLabel>(u"lblWarning"_s).toolTip().isEmpty(), c.warning.isEmpty());
        // Stays empty when no option is selected, which the table writes as -1.
        std::optional<int> resolution;
        for (int k = 0; k < 3; ++k)
            if (Find<QRadioButton>(u"optMeasuringSolution_%1"_s.arg(k)).isChecked())
                resolution = k;
        EXPECT_EQ(resolution.value_or(-1), c.resolution);
        // The group stays hidden even in the cases where one of its options is selected; the
        // selection counts without being seen.
        EXPECT_TRUE(Find<QGroupBox>(u"fraMeasuringSolution"_s).isHidden());
        // The values hold the lower limit, then the upper one. Lowest and highest have a single
        // entry because both limits belong to the same channel.
        EXPECT_EQ(dialog->Limits().Value, c.values);
        EXPECT_EQ(dialog->Limits().Min, std::vector<double>{c.lowest});
        EXPECT_EQ(dialog->Limits().Max, std::vector<double>{c.highest});
        EXPECT_EQ(Find<QLineEdit>(u"txtUnderLimitingValue"_s).text(), c.under);
        EXPECT_EQ(Find<QLineEdit>(u"txtUpperLimitingValue"_s).text(), c.upper);
        // The switch as the logger reported it (off here); all loggers: off.
        EXPECT_EQ(Find<QCheckBox>(u"chkStartThresholdSwith"_s).checkState(), Qt::Unchecked);
        // The box follows the switch: it can't be edited while the threshold is off.
        EXPECT_FALSE(Find<QLineEdit>(u"txtUpperLimitingValue"_s).isEnabled());
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

TEST_F(Pages, AReportedThresholdTicksTheSwitchAndTheIntervalIsTakenUnchanged) {
    for (float version : {LoggerType::V40, LoggerType::V43, LoggerType::V45, LoggerType::V50, LoggerType::V80}) {
        SCOPED_TRACE(version);
        modGlobal.Loggers.clear();
        const int16_t i = AddOf("\xC7", true);
        // Zero lies below the one-second floor, which makes it visible when the interval gets
        // corrected.
        modGlobal.Loggers.at(static_cast<size_t>(i)).SampleInterval = OleDate::FromSeconds(0);
        Open(i, version);
        EXPECT_EQ(Find<QCheckBox>(u"chkStartThresholdSwith"_s).checkState(), Qt::Checked);
        EXPECT_TRUE(Find<QLineEdit>(u"txtUpperLimitingValue"_s).isEnabled());
        EXPECT_TRUE(Find<UpDown>(u"udUnderLimitingValue"_s).isEnabled());
        // The fill shows the reported zero as it is; the correction to one second comes from the
        // dialog's ticks. This check therefore has to stand before the call of Ticks, which moves
        // the virtual clock by 250 ms without real waiting.
        EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), QTime(0, 0));
        Ticks(std::chrono::milliseconds(250));
        EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), QTime(0, 0, 1));
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// The thermocouple's limits go out as the logger reported them until a box is edited.
TEST_F(Pages, AThermocoupleSendsItsReportedLimitsUntilABoxIsEdited) {
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "entered and left");
        modGlobal.Loggers.clear();
        const int16_t i = AddOf("\xAD", true);
        // Both limits have decimals that the boxes round away, so a value read back from a box can
        // be told from the reported one.
        modGlobal.Loggers.at(static_cast<size_t>(i)).CalValues = {10.25, 20.75, 0};
        Open(i, LoggerType::V43);
        QLineEdit& upper = Find<QLineEdit>(u"txtUpperLimitingValue"_s);
        dialog->Window()->activateWindow();
        // The key presses rely on real focus, and a box gains or loses that just in an active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Window()));
        upper.setFocus();
        if (edited)
            QTest::keyClicks(&upper, u"0"_s); // 210
        // Leaving the box is the moment at which its text could be taken over. Without an edit
        // this must not happen, or the rounded 21 would replace 20.75.
        QTest::keyClick(&upper, Qt::Key_Tab);
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        // The upper limit comes first, then a tab and the lower one. After the edit just the upper
        // limit changes; the lower one still goes out as 10.25, although its box shows 10.
        EXPECT_EQ(modGlobal.StartSettings.TypeParameters, edited ? "210\t10.25" : "20.75\t10.25");
        EXPECT_EQ(modGlobal.StartSettings.OptionBits, 8);
    }
    // With all loggers the reported limits play no part, even though the logger from the loop is
    // still in the list.
    Open(-2, LoggerType::V43);
    Find<QPushButton>(u"cmdCarryOut"_s).click();
    EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "1019\t0");
}

// Calibrate needs a single logger and a setting other than 0. Type 4.5 is the exception: its
// single logger gets the delivery data button in that place, even with Calibrate at 1.
TEST_F(Pages, TheButtonRows) {
    const struct {
        const char* what;
        float version;
        bool one;
        int32_t calibrate;
        bool calibrateShown;
        bool deliveryShown;
    } cases[] = {
        {"one 4.0 logger", LoggerType::V40, true, 1, true, false},
        {"one 4.0 logger, Calibrate 0", LoggerType::V40, true, 0, false, false},
        {"all 4.0 loggers", LoggerType::V40, false, 1, false, false},
        {"one 4.3 logger", LoggerType::V43, true, 1, true, false},
        {"one 4.5 logger", LoggerType::V45, true, 1, false, true},
        {"all 4.5 loggers", LoggerType::V45, false, 1, false, false},
        {"one 5.0 logger", LoggerType::V50, true, 1, true, false},
        {"one 8.0 logger", LoggerType::V80, true, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetCalibrate(c.calibrate);
        // The loggers aren't cleared between the cases, so the list grows; each single-logger case
        // opens the one it has just added.
        Open(c.one ? AddOf("\xAD") : -2, c.version);
        EXPECT_EQ(!Find<QPushButton>(u"cmdCalibrate"_s).isHidden(), c.calibrateShown);
        EXPECT_EQ(!Find<QPushButton>(u"cmdText"_s).isHidden(), c.deliveryShown);
        const QPushButton& execute = Find<QPushButton>(u"cmdCarryOut"_s);
        const QPushButton& close = Find<QPushButton>(u"cmdCancel"_s);
        if (c.calibrateShown || c.deliveryShown) {
            const QPushButton& middle = Find<QPushButton>(c.deliveryShown ? u"cmdText"_s : u"cmdCalibrate"_s);
            // QRect::right() is the last column inside the button, so buttons that touch still
            // pass and overlapping ones fail.
            EXPECT_LT(execute.geometry().right(), middle.geometry().left());
            EXPECT_LT(middle.geometry().right(), close.geometry().left());
        }
        if (c.deliveryShown) {
            EXPECT_EQ(Find<QPushButton>(u"cmdText"_s).text(), u"&Delivery data"_s);
        }
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// The fixture's logger has 64 kB with the first sample at 33, so 65,504 usable bytes: 32,752
// samples of two bytes at the fine resolution, or 65,504 of one byte at half a degree.
TEST_F(Pages, AResolutionOfHalfADegreeDoublesTheRecordingAndHidesTheWarning) {
    Open(AddOf("\xC7"), LoggerType::V40);
    const QDateTime start = Find<QDateTimeEdit>(u"dtpFrom"_s).dateTime();
    // One-minute samples: the end is the last sample's time.
    const auto recorded = [&] {
        // The + 1 counts the sample taken at the start. Without it the two spans would be 32,751
        // and 65,503 minutes, and the second isn't twice the first. The format must match the
        // fixture's British date, or the text can't be parsed.
        return start.secsTo(QDateTime::fromString(Text(u"lblToDateTime"_s), u"dd/MM/yyyy HH:mm:ss"_s)) / 60 + 1;
    };
    const qint64 fine = recorded();
    EXPECT_FALSE(Find<QLabel>(u"lblWarning"_s).isHidden());
    // click() works on an enabled button whether or not it can be seen, so the hidden group
    // doesn't matter. The click has to redo both the end of recording and the warning.
    Find<QRadioButton>(u"optMeasuringSolution_2"_s).click();
    EXPECT_EQ(recorded(), 2 * fine);
    EXPECT_TRUE(Find<QLabel>(u"lblWarning"_s).isHidden());
    // Going back must restore both, so neither may depend on how often the option has changed.
    Find<QRadioButton>(u"optMeasuringSolution_0"_s).click();
    EXPECT_EQ(recorded(), fine);
    EXPECT_FALSE(Find<QLabel>(u"lblWarning"_s).isHidden());
}

// The real font: no two shown controls overlap but the upper arrows over the
// edge of their box, each lies inside its frame, no caption is cut; each page
// is kept as a screenshot in the artifacts.
TEST_F(Pages, NothingOverlapsOrIsCutInEitherLanguage) {
    // The names become part of the screenshot file names, so each one has to be unique.
    const std::pair<float, const char*> pages[] = {{LoggerType::V40, "40"}, {LoggerType::V43, "43"},
                                                   {LoggerType::V45, "45"}, {LoggerType::V50, "50"},
                                                   {LoggerType::V80, "80"}, {LoggerType::V51, "51"},
                                                   {LoggerType::V52, "52"}, {LoggerType::V53, "53"},
                                                   {LoggerType::V61, "61"}, {LoggerType::V62, "62"}};
    // Turns on the Calibrate button where a page offers it, so the fuller button row is the one
    // measured.
    SetCalibrate(1);
    for (bool german : {false, true}) {
        UseLanguage(german);
        for (const auto& [version, name] : pages) {
            SCOPED_TRACE(std::string(name) + (german ? " German" : " English"));
            modGlobal.Loggers.clear();
            // The threshold is on and C7 brings a warning on type 4.0, so the page is checked with
            // more of its texts and fields in use.
            Open(AddOf("\xC7", true), version);
            // The allowed pair names the box first and its arrows second. Just the upper limit has
            // this exception; arrows that cover the lower box would be reported.
            ExpectTidyAndKeep(*dialog->Window(), QString::fromLatin1(name), german,
                              {u"txtUpperLimitingValue udUpperLimitingValue"_s});
            Find<QPushButton>(u"cmdCancel"_s).click();
        }
    }
}

} // namespace
} // namespace start_tests
