// The start dialog offscreen: its build and closing, the enabling of the
// threshold controls, the start time and interval in step with the clock,
// the end of recording, Execute and the other buttons, and the arrangement
// with the real font in both languages.
#include "StartFixture.h"

#include "core/ExitProgram.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "ui/start/StartEntries.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include <functional>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The group boxes whose visibility the build test checks. For a TEMP logger it expects just the
// first two to be shown, and a frame left out of this list goes unchecked.
const QStringList kFrames{u"fraLoggerInfo"_s,      u"fraLoggerSettings"_s, u"fraStartThreshold"_s,
                          u"fraStartThreshold61"_s, u"fraAxleSwith"_s,      u"fraMeasuringSolution"_s,
                          u"fraSensitivity"_s,     u"fraMeasuringLength"_s};

// The default day is the one on the fixture's clock, which stands at 10:00:30 when a test begins.
// At(10, 2, 0) is therefore ninety seconds after that moment.
QDateTime At(int h, int m, int s, QDate day = QDate(2024, 5, 14)) {
    return QDateTime(day, QTime(h, m, s));
}

class Build : public StartDialogTest {};

TEST_F(Build, ATempDialogShowsInfoSettingsExecuteAndCloseWithStartNowTicked) {
    const int16_t i = AddTemp(u"0A1B2C"_s, u"Cellar"_s);
    Open(i, LoggerType::V15);
    ASSERT_NE(dialog->Window(), nullptr);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(dialog->Window()->isVisible());
    EXPECT_TRUE(dialog->Window()->isWindow());
    // isHidden reads the frame's own hide flag, so the result does not depend on whether the
    // widgets around it are on screen.
    for (const QString& frame : kFrames)
        EXPECT_EQ(Find<QGroupBox>(frame).isHidden(), frame != u"fraLoggerInfo"_s && frame != u"fraLoggerSettings"_s)
            << frame.toStdString();
    EXPECT_TRUE(Find<QPushButton>(u"cmdCarryOut"_s).isVisible());
    EXPECT_TRUE(Find<QPushButton>(u"cmdCarryOut"_s).isDefault());
    EXPECT_TRUE(Find<QPushButton>(u"cmdCancel"_s).isVisible());
    EXPECT_TRUE(Find<QPushButton>(u"cmdCalibrate"_s).isHidden());
    EXPECT_TRUE(Find<QPushButton>(u"cmdText"_s).isHidden());
    EXPECT_TRUE(Find<QCheckBox>(u"chkLoggerSwith"_s).isHidden());
    EXPECT_TRUE(Find<QCheckBox>(u"chkWrap_a_Round"_s).isHidden());
    EXPECT_EQ(Find<QCheckBox>(u"chkStartNow"_s).checkState(), Qt::Checked);
    EXPECT_FALSE(Find<QDateTimeEdit>(u"dtpFrom"_s).isEnabled());
    // Two minutes ahead from the fill, until the first tick makes it follow the clock.
    EXPECT_EQ(Find<QDateTimeEdit>(u"dtpFrom"_s).dateTime(), At(10, 2, 0));
    // One tick moves the clock to 10:00:30.250. The picker must then hold 10:00:30 exactly, so the
    // fraction of a second has to be dropped.
    Ticks(milliseconds(250));
    EXPECT_EQ(Find<QDateTimeEdit>(u"dtpFrom"_s).dateTime(), At(10, 0, 30));
    EXPECT_EQ(dialog->LimitFormat(), u"0"_s);
    EXPECT_FALSE(dialog->InfoBoxShown());

    EXPECT_EQ(dialog->Window()->windowTitle(), u"Start of Cellar(0A1B2C)"_s);
    EXPECT_EQ(Find<QLabel>(u"lblID"_s).text(), u"0A1B2C"_s);
    EXPECT_EQ(Find<QLabel>(u"lblType"_s).text(), u"TEMP"_s);
    EXPECT_EQ(Find<QLabel>(u"lblRange"_s).text(), u"-20 °C to +85 °C"_s);
    EXPECT_EQ(Find<QLabel>(u"lblWarning"_s).text(), u"(+105 °C)"_s);
    EXPECT_TRUE(Find<QLabel>(u"lblWarning"_s).toolTip().startsWith(u"Temperatures above 85 °C"_s));
    EXPECT_EQ(Find<QLabel>(u"lblMemory"_s).text(), u"64 kB"_s);
    EXPECT_EQ(Find<QLineEdit>(u"txtLoggerName"_s).text(), u"Cellar"_s);
    EXPECT_EQ(Find<QLineEdit>(u"txtLoggerName"_s).maxLength(), 15);
    EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), QTime(0, 1));
    EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).displayFormat(), u"HH:mm:ss"_s);
    EXPECT_EQ(Find<QDateTimeEdit>(u"dtpFrom"_s).displayFormat(), u"dd/MM/yyyy HH:mm:ss"_s);
    // 65,504 one-minute samples from now.
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"28/06/2024 21:43:30"_s);
}

TEST_F(Build, AllTempLoggersShowAllLoggerAndNoEnd) {
    AddTemp(u"0A1B2C"_s, u"Cellar"_s);
    // Position -2 stands for all loggers instead of an index into the table. No single record then
    // supplies a name, a memory size or an interval, so the name is empty, the interval falls back
    // to one second and no end can be worked out.
    Open(-2, LoggerType::V15);
    EXPECT_EQ(dialog->Window()->windowTitle(), u"Start of All logger"_s);
    for (const QString& label : {u"lblID"_s, u"lblRange"_s, u"lblMemory"_s})
        EXPECT_EQ(Find<QLabel>(label).text(), u"All logger"_s);
    EXPECT_EQ(Find<QLabel>(u"lblWarning"_s).text(), QString());
    EXPECT_EQ(Find<QLabel>(u"lblWarning"_s).toolTip(), QString());
    EXPECT_EQ(Find<QLineEdit>(u"txtLoggerName"_s).text(), QString());
    EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), QTime(0, 0, 1));
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"unkown"_s);
    EXPECT_TRUE(Find<QPushButton>(u"cmdAdditionalInfo"_s).isHidden());
}

TEST_F(Build, AZeroStoredIntervalStartsAtOneSecondAndADayShowsItsTimeOfDay) {
    // The picker holds a time of day, so whole days of the stored interval fall away: 86,700
    // seconds are one day and five minutes and show as 00:05:00. A stored zero is raised to the
    // shortest interval, one second.
    for (const auto& [stored, shown] : {std::pair{0.0, QTime(0, 0, 1)}, std::pair{86400.0 + 300, QTime(0, 5)}}) {
        const int16_t i = AddTemp(u"0A1B2C"_s);
        modGlobal.Loggers.at(static_cast<size_t>(i)).SampleInterval = OleDate::FromSeconds(stored);
        Open(i, LoggerType::V15);
        EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), shown);
        // The dialog object is reused, so it is closed here before the next pass opens it with
        // another stored interval.
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

TEST_F(Build, NotCalibratedKeepsExecuteVisibleButDisabledAlsoAcrossTheInformationBox) {
    modGlobal.ShowAdditionalInfo = true;
    const int16_t i = AddTemp(u"0A1B2C"_s);
    modGlobal.Loggers.at(static_cast<size_t>(i)).State = LoggerState::StateNotCalibrated;
    modGlobal.Loggers.at(static_cast<size_t>(i)).InfoSupported = true;
    Open(i, LoggerType::V15);
    QPushButton& execute = Find<QPushButton>(u"cmdCarryOut"_s);
    EXPECT_TRUE(execute.isVisible());
    EXPECT_FALSE(execute.isEnabled());
    QPushButton& info = Find<QPushButton>(u"cmdAdditionalInfo"_s);
    // Opening the box disables Execute as well, so closing it has to bring back the state the
    // logger allows, not simply enable the button. Otherwise opening and closing the box would
    // make Execute usable for a logger that is not calibrated. The caption points up while the box
    // is open and down while it is closed.
    info.click();
    EXPECT_EQ(info.text(), u"/\\"_s);
    EXPECT_TRUE(Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).isVisible());
    info.click();
    EXPECT_EQ(info.text(), u"\\/"_s);
    EXPECT_FALSE(Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).isVisible());
    EXPECT_FALSE(execute.isEnabled());
}

TEST_F(Build, TheInformationBoxDisablesExecuteAndRestoresItAndAReopenedDialogStartsClosed) {
    modGlobal.ShowAdditionalInfo = true;
    const int16_t i = AddTemp(u"0A1B2C"_s);
    modGlobal.Loggers.at(static_cast<size_t>(i)).InfoSupported = true;
    modGlobal.Loggers.at(static_cast<size_t>(i)).AdditionalInfo = u"Batch 7"_s;
    Open(i, LoggerType::V15);
    EXPECT_EQ(Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).toPlainText(), u"Batch 7"_s);
    Find<QPushButton>(u"cmdAdditionalInfo"_s).click();
    EXPECT_TRUE(dialog->InfoBoxShown());
    EXPECT_FALSE(Find<QPushButton>(u"cmdCarryOut"_s).isEnabled());
    Find<QPushButton>(u"cmdAdditionalInfo"_s).click();
    EXPECT_TRUE(Find<QPushButton>(u"cmdCarryOut"_s).isEnabled());
    // The dialog is closed with the box still open. The same dialog object is then opened again,
    // so neither the open box nor the disabled Execute button may carry over from the earlier
    // window.
    Find<QPushButton>(u"cmdAdditionalInfo"_s).click();
    Find<QPushButton>(u"cmdCancel"_s).click();

    Open(i, LoggerType::V15);
    EXPECT_FALSE(dialog->InfoBoxShown());
    EXPECT_TRUE(Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).isHidden());
    EXPECT_EQ(Find<QPushButton>(u"cmdAdditionalInfo"_s).text(), u"\\/"_s);
    EXPECT_TRUE(Find<QPushButton>(u"cmdCarryOut"_s).isEnabled());
}

TEST_F(Build, TheInformationBoxKeepsAtMost127Characters) {
    modGlobal.ShowAdditionalInfo = true;
    const int16_t i = AddTemp(u"0A1B2C"_s);
    modGlobal.Loggers.at(static_cast<size_t>(i)).InfoSupported = true;
    Open(i, LoggerType::V15);
    // The text is set in one step, not typed, so the limit must act on the changed content and not
    // just on single keystrokes. Of 200 characters the first 127 places are all that can remain.
    Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).setPlainText(QString(200, u'x'));
    EXPECT_EQ(Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).toPlainText().size(), 127);
}

TEST_F(Build, ATypeOutsideTheTableOpensNothingAndTheOwnerStaysUsable) {
    const int16_t i = AddTemp(u"0A1B2C"_s);
    for (float code : {LoggerType::V91, 2.0f}) {
        // Open disables the owner before it calls Show. When Show finds no entry for the type it
        // must enable the owner again, because there is no window whose closing would do it.
        Open(i, code);
        EXPECT_EQ(dialog->Window(), nullptr) << code;
        EXPECT_TRUE(owner.isEnabled()) << code;
    }
}

TEST_F(Build, EveryWayOfClosingEnablesTheOwnerAndDeletesTheWindow) {
    const int16_t i = AddTemp(u"0A1B2C"_s);
    // Each way is a function because the widgets it uses exist only after the dialog has been
    // opened in the loop below.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Close", [&] { Find<QPushButton>(u"cmdCancel"_s).click(); }},
        {"close command", [&] { dialog->Window()->close(); }},
        {"Esc", [&] { QTest::keyClick(dialog->Window(), Qt::Key_Escape); }},
        {"Execute", [&] { Find<QPushButton>(u"cmdCarryOut"_s).click(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        Open(i, LoggerType::V15);
        // The guarded pointer is taken before closing, since Window() returns null afterwards. It
        // becomes null by itself once the widget is really destroyed.
        QPointer<QWidget> window = dialog->Window();
        close();
        EXPECT_EQ(dialog->Window(), nullptr);
        EXPECT_TRUE(owner.isEnabled());
        // Qt carries out a deleteLater only when its event is processed. No event loop runs here,
        // so the pending deletions are delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(Build, TheProgramsEndUnloadsTheDialog) {
    // While this object lives, the forced exit ends in a ProcessEnded exception, so the test can
    // go on and look at what the exit did to the dialog.
    testing_support::RecordingProcessEnd end;
    Open(AddTemp(u"0A1B2C"_s), LoggerType::V15);
    EXPECT_THROW(ExitProgramForced(), platform::ProcessEnded);
    EXPECT_EQ(dialog->Window(), nullptr);
    EXPECT_TRUE(owner.isEnabled());
}

class Enablers : public StartDialogTest {
protected:
    // Judges by the background colour and not by isEnabled: an editable box has the application's
    // normal base colour. The Active group is named explicitly, so the answer does not change with
    // the widget's own state or the window's focus.
    bool Editable(const QString& box) {
        return Find<QLineEdit>(box).palette().color(QPalette::Active, QPalette::Base) ==
               QApplication::palette().color(QPalette::Active, QPalette::Base);
    }
    QColor TextColour(const QString& box) {
        return Find<QLineEdit>(box).palette().color(QPalette::Active, QPalette::Text);
    }
};

TEST_F(Enablers, TheTwoChannelRowsFollowAxisEnabledAndTheSwitch) {
    const int16_t i = AddTemp(u"0A1B2C"_s);
    // Runs all 30 combinations. Axis 1 selects the X row, 2 the Y row and 3 both, while 0 and 4
    // select neither. The switch numbers are Qt check states: unchecked, partially checked and
    // checked.
    for (int switch61 : {0, 1, 2})
        for (int axis : {0, 1, 2, 3, 4})
            for (bool enabled : {false, true}) {
                SCOPED_TRACE(testing::Message() << "switch " << switch61 << " axis " << axis << " " << enabled);
                Open(i, LoggerType::V15);
                // The build left both rows disabled; the switch's click keeps them so (no channel ticked).
                Find<QCheckBox>(u"chkStartThresholdSwith61"_s).setCheckState(static_cast<Qt::CheckState>(switch61));
                dialog->Enable_fraStartThreshold61(axis, enabled);
                // A partially checked switch counts as on. With switch 1, axis 3 and enabled, both
                // rows are usable; with switch 0 the same call leaves both disabled.
                const bool on = enabled && switch61 != 0;
                for (const auto& [row, selected] : {std::pair{u"X"_s, axis == 1 || axis == 3},
                                                    std::pair{u"Y"_s, axis == 2 || axis == 3}}) {
                    const bool expected = selected && on;
                    for (const QString& name : {u"lblAxle"_s + row, u"lblUpperLimitingValue61"_s + row,
                                                u"txtUpperLimitingValue61"_s + row, u"udUpperLimitingValue61"_s + row,
                                                u"lblUnderLimitingValue61"_s + row, u"txtUnderLimitingValue61"_s + row,
                                                u"udUnderLimitingValue61"_s + row})
                        EXPECT_EQ(Find<QWidget>(name).isEnabled(), expected) << name.toStdString();
                    for (const QString& box : {u"txtUpperLimitingValue61"_s + row, u"txtUnderLimitingValue61"_s + row}) {
                        EXPECT_EQ(Editable(box), expected) << box.toStdString();
                        // A disabled box is expected to carry the palette's disabled text colour
                        // in its Active group too, so the grey has to be set in the box's palette
                        // and does not come from Qt's state alone.
                        EXPECT_EQ(TextColour(box), expected ? QApplication::palette().color(QPalette::ButtonText)
                                                            : QApplication::palette().color(QPalette::Disabled,
                                                                                            QPalette::Text));
                    }
                }
                EXPECT_TRUE(Find<QCheckBox>(u"chkAxleX"_s).isEnabled()); // the channel boxes are not touched
                Find<QPushButton>(u"cmdCancel"_s).click();
            }
}

TEST_F(Enablers, TheOneChannelLimitsFollowTheValueAndItsBox) {
    Open(AddTemp(u"0A1B2C"_s), LoggerType::V15);
    const QStringList limits{u"lblUpperLimitingValue"_s, u"txtUpperLimitingValue"_s, u"udUpperLimitingValue"_s,
                             u"lblUnderLimitingValue"_s, u"txtUnderLimitingValue"_s, u"udUnderLimitingValue"_s};
    const auto expectAll = [&](bool enabled) {
        for (const QString& name : limits)
            EXPECT_EQ(Find<QWidget>(name).isEnabled(), enabled) << name.toStdString();
        EXPECT_EQ(Editable(u"txtUpperLimitingValue"_s), enabled);
        EXPECT_EQ(Editable(u"txtUnderLimitingValue"_s), enabled);
    };
    // The order of the calls matters. Value 2 is tried right after 0, so "nothing changes" shows
    // as still disabled, and the partially checked box is tried after 1, where it shows as still
    // enabled.
    dialog->Enable_fraStartThreshold(0);
    expectAll(false);
    dialog->Enable_fraStartThreshold(2); // a greyed box's value changes nothing
    expectAll(false);
    dialog->Enable_fraStartThreshold(1); // enables whatever the box says
    expectAll(true);
    QCheckBox& box = Find<QCheckBox>(u"chkStartThresholdSwith"_s);
    box.setCheckState(Qt::PartiallyChecked);
    expectAll(true);
    box.setCheckState(Qt::Unchecked);
    expectAll(false);
    // Here 1 means ticked and 2 greyed, but Qt numbers partially checked as 1 and checked as 2.
    // The box's state must be converted before it reaches Enable_fraStartThreshold: passed on raw,
    // a tick would arrive as 2 and the limits would stay disabled.
    box.setCheckState(Qt::Checked);
    expectAll(true);
}

class Times : public StartDialogTest {
protected:
    // Every test of this group starts with an open dialog at 10:00:30 and before any tick, with
    // Start now still ticked.
    void SetUp() override {
        StartDialogTest::SetUp();
        Open(AddTemp(u"0A1B2C"_s), LoggerType::V15);
    }
    QDateTimeEdit& From() { return Find<QDateTimeEdit>(u"dtpFrom"_s); }
    QDateTimeEdit& Interval() { return Find<QDateTimeEdit>(u"dtpRangeInterval"_s); }
    void Untick() { Find<QCheckBox>(u"chkStartNow"_s).setCheckState(Qt::Unchecked); }
};

TEST_F(Times, UntickingStartNowAtHalfPastGivesTheNextMinuteButOneAndEnablesThePicker) {
    Untick();
    // At 10:00:30 the next full minute is 10:01:00, which would leave only half a minute. The one
    // after it, 10:02:00, is taken instead.
    EXPECT_EQ(From().dateTime(), At(10, 2, 0));
    EXPECT_TRUE(From().isEnabled());
    Find<QCheckBox>(u"chkStartNow"_s).setCheckState(Qt::Checked);
    EXPECT_FALSE(From().isEnabled());
}

TEST_F(Times, TypedStartsKeepTheLeadAndTheLongestDelay) {
    Untick();
    const struct {
        QDateTime typed;
        QDateTime kept;
    } cases[] = {
        {At(10, 3, 30), At(10, 3, 30)},
        {At(10, 1, 30), At(10, 2, 0)},
        {At(10, 0, 30).addDays(200), At(20, 4, 0, QDate(2024, 11, 23))}, // now + 16,711,422 s, seconds 0
    };
    // At 10:00:30 a start at 10:03:30 is kept with its seconds. 10:01:30 is too close and becomes
    // 10:02:00. 200 days are too long: the greatest delay is 193 days, 10:03:42, which leads to 23
    // November 20:04:12, and cutting the seconds gives 20:04:00.
    for (const auto& c : cases) {
        From().setDateTime(c.typed); // as a user's edit
        EXPECT_EQ(From().dateTime(), c.kept) << c.typed.toString().toStdString();
    }
}

TEST_F(Times, StartNowFollowsTheClockWithoutRunningTheChangeHandler) {
    // Five seconds are 20 ticks. Each one writes the clock's time into the picker, and the end
    // label has to move along by the same five seconds although the change handler stays out of
    // it.
    Ticks(seconds(5));
    EXPECT_EQ(From().dateTime(), At(10, 0, 35)); // the handler would have put it two minutes ahead
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"28/06/2024 21:43:35"_s);
}

TEST_F(Times, ADelayedStartTheClockCatchesUpWithMovesAtTheNextFullMinuteOnlyAndOnce) {
    Untick();
    // 119 ticks bring the clock to 10:00:59.750. The start is then little more than a minute ahead
    // and still must not move.
    Ticks(milliseconds(29750)); // to 10:01:00 less a tick
    EXPECT_EQ(From().dateTime(), At(10, 2, 0));
    Ticks(milliseconds(250)); // 10:01:00
    EXPECT_EQ(From().dateTime(), At(10, 3, 0));
    // Three more ticks fall within second 10:01:00. A check that looks only at the seconds being
    // zero is true for them as well, so they must not push the start further than 10:03:00.
    Ticks(milliseconds(750)); // the other ticks of the full minute
    EXPECT_EQ(From().dateTime(), At(10, 3, 0));
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"28/06/2024 21:46:00"_s);
}

TEST_F(Times, AZeroIntervalBecomesOneSecondByTheHandlerAndByATick) {
    Interval().setTime(QTime(0, 0, 0)); // as a user's edit
    EXPECT_EQ(Interval().time(), QTime(0, 0, 1));
    {
        // With its signals blocked the picker takes the zero without the change handler running.
        // The blocker ends with this scope, and the tick after it has to repair the value by
        // itself.
        const QSignalBlocker quiet(Interval());
        Interval().setTime(QTime(0, 0, 0));
    }
    Ticks(milliseconds(250));
    EXPECT_EQ(Interval().time(), QTime(0, 0, 1));
}

TEST_F(Times, TheEndFollowsTheIntervalAndTheStart) {
    Untick();
    // The clock is set to ten minutes before the typed start. That satisfies the shortest lead and
    // the longest delay, so midnight is kept unchanged.
    clock.SetNow(At(23, 50, 0, QDate(2023, 12, 31)));
    From().setDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"15/02/2024 11:43:00"_s);
    // Changing the interval alone must work out the end anew. Twice 65,503 minutes are 90 days, 23
    // hours and 26 minutes, counted from 1 January in a leap year, hence 31 March 23:26.
    Interval().setTime(QTime(0, 2));
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"31/03/2024 23:26:00"_s);
}

TEST_F(StartDialogTest, TheEndInGermanAndWithoutMemory) {
    UseLanguage(true);
    const int16_t i = AddTemp(u"0A1B2C"_s);
    Open(i, LoggerType::V15);
    Ticks(milliseconds(250));
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"28.06.2024 21:43:30"_s);
    Find<QPushButton>(u"cmdCancel"_s).click();
    // Without a memory size there is no number of samples and so no end. The dialog was closed
    // first, so the next Open builds the label from the changed record.
    modGlobal.Loggers.at(static_cast<size_t>(i)).MemorySize = 0;
    Open(i, LoggerType::V15);
    EXPECT_EQ(Find<QLabel>(u"lblToDateTime"_s).text(), u"Unbekannt"_s);
}

class Execute : public StartDialogTest {
protected:
    // Opens the dialog for a logger whose stored information is "Batch 7" and then replaces the
    // text in the box. The typing has to follow Open, because the build fills the box from the
    // record. Returns the logger's index.
    int16_t OpenWithInfo(bool shown, const QString& typed) {
        modGlobal.ShowAdditionalInfo = shown;
        const int16_t i = AddTemp(u"0A1B2C"_s);
        modGlobal.Loggers.at(static_cast<size_t>(i)).InfoSupported = true;
        modGlobal.Loggers.at(static_cast<size_t>(i)).AdditionalInfo = u"Batch 7"_s;
        Open(i, LoggerType::V15);
        Find<QPlainTextEdit>(u"txtAdditionalInfo"_s).setPlainText(typed);
        return i;
    }
    // The list must be filled exactly once per Execute, even after a failed write or start. A test
    // that runs Execute several times has to reset listFills in between.
    void ExpectClosedAfterOneListFill() {
        EXPECT_EQ(dialog->Window(), nullptr);
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(listFills, 1);
    }
    // The action codes of the recorded runs in the order of the calls. In these tests 10 is the
    // run that carries the typed information and 3 the one that finds the loggers marked with
    // JobStart.
    std::vector<int32_t> Actions() const {
        std::vector<int32_t> actions;
        for (const ScriptedRunner::Run& run : runner.runs)
            actions.push_back(run.action);
        return actions;
    }
};

TEST_F(Execute, TheAdditionalInformationIsWrittenOnlyWhenChanged) {
    // A case without a value in written expects no write at all. When a write is expected it comes
    // before the start, and its failure costs one message and leaves the record's old text, but
    // the start still runs. The comparison heeds upper and lower case, so "batch 7" counts as a
    // change.
    const struct {
        const char* what;
        bool shown;
        QString typed;
        std::optional<ReplyResult> written;
        std::vector<int32_t> actions;
        QString kept;
        int boxes;
    } cases[] = {
        {"unchanged", true, u"Batch 7"_s, std::nullopt, {3}, u"Batch 7"_s, 0},
        {"case differs", true, u"batch 7"_s, ReplyResult(true), {10, 3}, u"batch 7"_s, 0},
        {"write fails", true, u"Batch 8"_s, ReplyResult(false), {10, 3}, u"Batch 7"_s, 1},
        {"empty reply", true, u"Batch 8"_s, ReplyResult(), {10, 3}, u"Batch 7"_s, 1},
        {"feature off", false, u"Batch 8"_s, std::nullopt, {3}, u"Batch 7"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves all cases, so the loggers, recorded runs, messages and fill count of
        // the case before must go first.
        modGlobal.Loggers.clear();
        runner.runs.clear();
        boxes.Clear();
        listFills = 0;
        const int16_t i = OpenWithInfo(c.shown, c.typed);
        // The reply is queued only if a write is expected. Otherwise the start, as the first run,
        // would use it up.
        if (c.written)
            runner.replies.push_back({*c.written, false});
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        EXPECT_EQ(Actions(), c.actions);
        if (c.written) {
            EXPECT_EQ(runner.runs.front().option, c.typed);
        }
        // The mark is read from the copy the runner made when it was called. In the table itself
        // the runner has already set the jobs back to JobNone.
        EXPECT_EQ(runner.runs.back().jobs.at(static_cast<size_t>(i)), LoggerJob::JobStart);
        EXPECT_EQ(modGlobal.Loggers.at(static_cast<size_t>(i)).AdditionalInfo, c.kept);
        ASSERT_EQ(boxes.Shown().size(), static_cast<size_t>(c.boxes));
        if (c.boxes) {
            EXPECT_EQ(boxes.Shown()[0].text, u"Additional information could not be written."_s);
            EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation);
            EXPECT_EQ(boxes.Shown()[0].title, u"Morvale"_s);
        }
        ExpectClosedAfterOneListFill();
    }
}

// Of the four loggers two must be left out, one for its state and the other for its source, so
// either of the two is enough to exclude a logger. The remaining two are started together in a
// single run.
TEST_F(Execute, AllModeMarksOnlyFoundLoggersOutsideTheFileState) {
    const int16_t found = AddTemp(u"000001"_s);
    const int16_t fileState = AddTemp(u"000002"_s);
    modGlobal.Loggers.at(static_cast<size_t>(fileState)).State = LoggerState::StateFile;
    const int16_t opened = AddTemp(u"000003"_s);
    modGlobal.Loggers.at(static_cast<size_t>(opened)).Source = RecordSource::SourceFile;
    const int16_t another = AddTemp(u"000004"_s);
    Open(-2, LoggerType::V15);
    Find<QPushButton>(u"cmdCarryOut"_s).click();
    // Stops the test when the number of runs is wrong, because the next line reads runs[0].
    ASSERT_EQ(Actions(), std::vector<int32_t>{3});
    const std::vector<LoggerJob>& jobs = runner.runs[0].jobs;
    EXPECT_EQ(jobs[static_cast<size_t>(found)], LoggerJob::JobStart);
    EXPECT_EQ(jobs[static_cast<size_t>(fileState)], LoggerJob::JobNone);
    EXPECT_EQ(jobs[static_cast<size_t>(opened)], LoggerJob::JobNone);
    EXPECT_EQ(jobs[static_cast<size_t>(another)], LoggerJob::JobStart);
    EXPECT_EQ(modGlobal.StartSettings.TargetIndex, -2);
    EXPECT_TRUE(boxes.Shown().empty());
    ExpectClosedAfterOneListFill();
}

TEST_F(Execute, AFailedStartShowsOneTransmissionError) {
    Open(AddTemp(u"0A1B2C"_s), LoggerType::V15);
    // The second value of the reply reports a transmission error. It leads to the message even
    // though the result beside it is true.
    runner.replies.push_back({ReplyResult(true), true});
    Find<QPushButton>(u"cmdCarryOut"_s).click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              u"An error has occurred during the data transmission. Please check the connection."_s);
    ExpectClosedAfterOneListFill();
}

TEST_F(Execute, TheStartRecordIsTheDialogs) {
    const int16_t i = AddTemp(u"0A1B2C"_s);
    Open(i, LoggerType::V15);
    Find<QLineEdit>(u"txtLoggerName"_s).setText(u" Shed 2 "_s);
    Find<QDateTimeEdit>(u"dtpRangeInterval"_s).setTime(QTime(0, 1, 30));
    // The tick sets the start to the clock's time, 10:00:30, which the record must take over
    // without the quarter of a second.
    Ticks(milliseconds(250));
    Find<QPushButton>(u"cmdCarryOut"_s).click();
    const StartSettingsRecord& s = modGlobal.StartSettings;
    EXPECT_EQ(s.TargetIndex, i);
    // The spaces around the typed name are removed, while the one inside it stays.
    EXPECT_EQ(s.NewName, u"Shed 2"_s);
    EXPECT_EQ(s.IntervalText, "01015A");
    EXPECT_EQ(s.StartAt, OleDate::FromDateTime(At(10, 0, 30)));
    // Although the Start now box is ticked, this flag stays false; the moment is carried by
    // StartAt.
    EXPECT_FALSE(s.StartNow);
    EXPECT_FALSE(s.SwitchOff);
    EXPECT_EQ(s.TypeParameters, "0000");
}

TEST_F(Execute, CloseNeverCallsTheRunner) {
    Open(AddTemp(u"0A1B2C"_s), LoggerType::V15);
    Find<QPushButton>(u"cmdCancel"_s).click();
    // Close must leave no trace: no run, no refilled list and no logger marked with a job, which a
    // later run could otherwise pick up.
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(listFills, 0);
    EXPECT_EQ(modGlobal.Loggers[0].Job, LoggerJob::JobNone);
}

TEST_F(StartDialogTest, CalibrateOpensTheReferenceOrTheCalibrationDialog) {
    const int16_t i = AddTemp(u"0A1B2C"_s);
    std::vector<QString> opened;
    ui::SetOffsetDialogHandler([&](QWidget&, int16_t position) { opened.push_back(u"offset %1"_s.arg(position)); });
    ui::SetCalibrateDialogHandler([&](QWidget&, int16_t position, float version) {
        opened.push_back(u"calibrate %1 %2"_s.arg(position).arg(version));
    });
    // The caption on the button decides which dialog opens. A TEMP logger hides the button, but
    // click() works on a hidden button as long as it is enabled, so the test can set each caption
    // and press it.
    for (const auto& [caption, expected] : {std::pair{u"&Reference"_s, u"offset 0"_s},
                                           std::pair{u"&Calibration"_s, u"calibrate 0 1.5"_s}}) {
        Open(i, LoggerType::V15);
        Find<QPushButton>(u"cmdCalibrate"_s).setText(caption);
        Find<QPushButton>(u"cmdCalibrate"_s).click();
        EXPECT_EQ(opened.back(), expected);
        // Window-modal over it, which a disabled owner would disable too.
        EXPECT_TRUE(dialog->Window()->isEnabled());
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
    // Both handlers hold a reference to the local list, so they must be removed before the test
    // ends. The last click then shows that the button does no harm with no handler set and leaves
    // the window enabled.
    ui::SetOffsetDialogHandler({});
    ui::SetCalibrateDialogHandler({});
    Open(i, LoggerType::V15);
    Find<QPushButton>(u"cmdCalibrate"_s).click();
    EXPECT_TRUE(dialog->Window()->isEnabled());
}

TEST_F(StartDialogTest, ErrorsOfTheDeliveryDataDialogLeaveTheStartDialogOpen) {
    const int16_t i = AddTemp(u"0A1B2C"_s);
    int16_t shownFor = -1;
    // The handler notes the index before it throws, so the test can tell that it was reached. The
    // exception must end inside the dialog's click handling, without a message and without closing
    // the window.
    ui::SetTextDialogHandler([&](int16_t index) {
        shownFor = index;
        throw std::runtime_error("text dialog");
    });
    Open(i, LoggerType::V15);
    Find<QPushButton>(u"cmdText"_s).click();
    // The handler refers to a local variable and is global, so it must not outlive this test.
    ui::SetTextDialogHandler({});
    EXPECT_EQ(shownFor, i);
    EXPECT_NE(dialog->Window(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The real font: no two shown controls overlap, in either language, and each
// lies inside its frame; the open information box lies over the rows below
// the name, raised above them.
TEST_F(StartDialogTest, NoShownControlsOverlapInEitherLanguage) {
    modGlobal.ShowAdditionalInfo = true;
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        modGlobal.Loggers.clear();
        const int16_t i = AddTemp(u"0A1B2C"_s, u"Cellar"_s);
        modGlobal.Loggers.at(static_cast<size_t>(i)).InfoSupported = true;
        Open(i, LoggerType::V15);
        // The check runs while the information box is still closed, since the open box covers
        // other controls by design. Comparing with an empty list makes a failure print the names
        // of the controls at fault.
        EXPECT_EQ(LayoutFaults(*dialog->Window()), std::vector<std::string>{});
        Find<QPushButton>(u"cmdAdditionalInfo"_s).click();
        QPlainTextEdit& box = Find<QPlainTextEdit>(u"txtAdditionalInfo"_s);
        EXPECT_TRUE(box.geometry().intersects(Find<QWidget>(u"dtpFrom"_s).geometry()));
        // childAt gives the topmost and innermost widget at the point, which for a text edit is
        // its viewport. So the test asks whether the box contains that widget, not whether the two
        // are the same.
        EXPECT_EQ(box.parentWidget()->childAt(box.geometry().center()) != nullptr &&
                      box.isAncestorOf(box.parentWidget()->childAt(box.geometry().center())),
                  true);
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

} // namespace
} // namespace start_tests
