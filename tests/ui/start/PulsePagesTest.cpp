// The pages of the pulse loggers offscreen: the range from the pulse factor,
// the calibrate button's place, the start record, and the window in both
// languages.
#include "StartFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;

// These pages are judged by their labels, buttons and the start record, as the tests type no
// limits here.
class Pulse : public StartDialogTest {
protected:
    // Turns a plain TEMP record into a pulse logger before any dialog is opened on it. The first
    // entry of calValues is the pulse factor, and an empty list means that the record has none.
    int16_t AddPulse(float version, const QString& unit, std::vector<double> calValues) {
        const int16_t i = AddTemp(u"930012"_s);
        // The reference points into the logger table, so it should not be kept across a later
        // addition.
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.LoggerVersion = version;
        r.Unit = unit;
        r.CalValues = std::move(calValues);
        return i;
    }
    QString Text(const QString& label) { return Find<QLabel>(label).text(); }
};

// The upper end is 65534 times the factor: 0.5 gives 32767, 0.1 gives 6553.4 and 0.01 gives
// 655.34, written 655,34 in German. A missing factor counts as 0 and gives an empty range rather
// than an error. For 3.1 the record's unit is not shown; the label counts pulses per interval
// instead.
TEST_F(Pulse, TheRangeIsTheFactorTimes65534) {
    const struct {
        const char* what;
        float version;
        bool german;
        QString unit;
        std::vector<double> calValues;
        QString type;
        QString range;
    } cases[] = {
        {"9.3 by 0.5", LoggerType::V93, false, u"l"_s, {0.5}, u"PULSE"_s, u"0 l to 32767 l"_s},
        {"9.3 by 0.1, no rounding digits", LoggerType::V93, false, u"l"_s, {0.1}, u"PULSE"_s, u"0 l to 6553.4 l"_s},
        {"9.3 by 0.01 in German", LoggerType::V93, true, u"kWh"_s, {0.01}, u"PULSE"_s, u"0 kWh bis 655,34 kWh"_s},
        {"9.3 without a factor", LoggerType::V93, false, u"l"_s, {}, u"PULSE"_s, u"0 l to 0 l"_s},
        {"3.1 by 1", LoggerType::V31, false, u"l"_s, {1}, u"SOLKA"_s, u"0 to 65534 Pulses/Interval"_s},
        {"3.1 without a factor in German", LoggerType::V31, true, u"l"_s, {}, u"SOLKA"_s,
         u"0 bis 0 Impulse/Intervall"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseLanguage(c.german);
        const int16_t i = AddPulse(c.version, c.unit, c.calValues);
        // A stored interval of zero must open as one second, which the picker check below expects.
        // It is set before Open because the dialog takes the interval from the record.
        modGlobal.Loggers.at(static_cast<size_t>(i)).SampleInterval = OleDate::FromSeconds(0);
        Open(i, c.version);
        EXPECT_EQ(Text(u"lblType"_s), c.type);
        EXPECT_EQ(Text(u"lblRange"_s), c.range);
        EXPECT_TRUE(Text(u"lblWarning"_s).isEmpty());
        EXPECT_TRUE(Find<QLabel>(u"lblWarning"_s).toolTip().isEmpty());
        EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), QTime(0, 0, 1));
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
    // The last case ran in German, and the text expected below is English.
    UseLanguage(false);
    // The position -2 stands for all loggers, so there is no single record to take a factor from.
    Open(-2, LoggerType::V93);
    EXPECT_EQ(Text(u"lblRange"_s), u"All logger"_s);
}

// 9.3 offers Calibrate for one logger whatever the user's setting; 3.1 keeps
// the empty place between Execute and Close.
TEST_F(Pulse, TheCalibrateButtonAndItsPlace) {
    // With the setting at 0, a button shown for 9.3 cannot come from the setting.
    SetSetting(false, u"Calibrate"_s, 0);
    const struct {
        const char* what;
        float version;
        bool one;
        bool calibrateShown;
        bool middlePlace;
    } cases[] = {
        {"one 9.3", LoggerType::V93, true, true, true},
        {"one 3.1", LoggerType::V31, true, false, true},
        {"all 9.3", LoggerType::V93, false, false, false},
        {"all 3.1", LoggerType::V31, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.one ? AddPulse(c.version, u"l"_s, {1}) : -2, c.version);
        // isHidden tells whether the button itself was hidden, whatever the state of its window.
        EXPECT_EQ(!Find<QPushButton>(u"cmdCalibrate"_s).isHidden(), c.calibrateShown);
        const QRect execute = Find<QPushButton>(u"cmdCarryOut"_s).geometry();
        const QRect close = Find<QPushButton>(u"cmdCancel"_s).geometry();
        // A gap wider than a button means that the middle place is kept, since it holds one button
        // and the spacing around it. Without that place Close stands right beside Execute and the
        // gap is smaller than a button.
        EXPECT_EQ(close.left() - execute.right() > execute.width(), c.middlePlace);
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// A pulse logger has no limits to write, so the start must leave the type parameters alone but
// still reset the option bits.
TEST_F(Pulse, TheStartLeavesTheTypeParametersOfAnEarlierStart) {
    for (float version : {LoggerType::V93, LoggerType::V31}) {
        SCOPED_TRACE(version);
        // Filled anew for each version with values the start would not produce itself: the text
        // has to survive and the 9 has to become 0.
        modGlobal.StartSettings.TypeParameters = "5F50";
        modGlobal.StartSettings.OptionBits = 9;
        const int16_t i = AddPulse(version, u"l"_s, {1});
        Open(i, version);
        // Hours and minutes, so this is a quarter of an hour, not 15 seconds.
        Find<QDateTimeEdit>(u"dtpRangeInterval"_s).setTime(QTime(0, 15));
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        const StartSettingsRecord& s = modGlobal.StartSettings;
        EXPECT_EQ(s.TypeParameters, "5F50");
        EXPECT_EQ(s.OptionBits, 0);
        EXPECT_EQ(s.IntervalText, "010484");
        EXPECT_EQ(s.TargetIndex, i);
        // The jobs of a run are looked up by logger position, and the last run is the one this
        // click began. Execute also ends the dialog, so no Cancel is needed before the next pass.
        EXPECT_EQ(runner.runs.back().jobs.at(static_cast<size_t>(i)), LoggerJob::JobStart);
    }
}

// Two versions in two languages make four windows, each checked under its own page name and
// language. The long unit and the factor 0.01 give the range label a text with decimals to fit.
TEST_F(Pulse, TheWindowInBothLanguages) {
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        for (const auto& [version, page] : {std::pair{LoggerType::V93, u"93"_s}, std::pair{LoggerType::V31, u"31"_s}}) {
            Open(AddPulse(version, u"kWh"_s, {0.01}), version);
            ExpectTidyAndKeep(*dialog->Window(), page, german);
            Find<QPushButton>(u"cmdCancel"_s).click();
        }
    }
}

} // namespace
} // namespace start_tests
