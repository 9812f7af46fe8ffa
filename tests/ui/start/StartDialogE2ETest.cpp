// The start dialog end to end: the main window as the program makes it, one
// simulated TEMP logger on a serial adapter, searched, started from its row
// with the dialog as a user fills it, and read out after the recording ran.
#include "SkippingClock.h"
#include "TestSupport.h"
#include "WidgetApplication.h"
#include "tests/ui/main/ProgramSetting.h"

#include "controls/loggerlist/LoggerWorks.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/Mv2Header.h"
#include "core/SerialControl.h"
#include "platform/Clock.h"
#include "sim/BuiltInLoggers.h"
#include "sim/LoggerSimulator.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>


namespace {

using namespace Qt::StringLiterals;

// Together these make a recording of 150 s with six values, counting the one at the start.
constexpr int kIntervalSeconds = 30;
constexpr int kIntervals = 5;

// The clock is moved by hand, so minutes of recording pass at once. The main window, the serial
// line and the logger table are used as the program uses them; the device and the answers to
// message boxes are simulated.
class StartDialogE2E : public ::testing::Test {
protected:
    void SetUp() override {
        main_tests::SetUpAsTheProgram(program.path(), temp.path(), data.path());
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        // 20 s past a full hour: the minutes step on without wrapping.
        const QDateTime now = clock.Now();
        // Goes to 20 s past the next full hour: from 14:37:05 the target is 15:00:20, a skip of 23
        // min 15 s. The target is ahead at any time of day, and near midnight the date moves on
        // with it.
        const QDateTime hour(now.date(), QTime(now.time().hour(), 0, 20));
        clock.Skip(std::chrono::milliseconds(now.msecsTo(hour.addSecs(3600))));
    }
    void TearDown() override {
        // The window goes first, while the port and the program state it works with still exist.
        // The port object is shared beyond this test, so it is closed and its path cleared for the
        // next one.
        window.reset();
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        main_tests::TearDownTheProgram();
    }

    // As the program makes it, the start dialog installed as the program does.
    ui::frmMain& Open() {
        // The callback receives the main window itself, and the refill function keeps a reference
        // to it. The start dialog must therefore not use it after the window is gone.
        window = main_tests::OpenAsTheProgram([](ui::frmMain& main) {
            ui::InstallStartDialog(main, {&main.Works(), [&main] { main.Fill_lgwLogger(); }});
        });
        window->FrameEnabled(3);
        return *window;
    }
    LoggerWorks& Works() { return *window->findChild<LoggerWorks*>(u"lgwLogger"_s); }
    // The wanted text comes back through the second argument; the return value of the call is not
    // used.
    QString StatusOf(const LoggerRecord& r) {
        QString tip;
        Works().LoggerStatus(r.WorksRow, tip);
        return tip;
    }
    // Looks for a visible top-level window by its object name. Null means that no start dialog is
    // open, which the test uses to see that Execute closed it.
    static QWidget* StartDialog() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"frmStart"_s && top->isVisible())
                return top;
        return nullptr;
    }
    // Steps one section of a picker with the arrow keys, as a user does.
    static void Step(QDateTimeEdit& picker, QDateTimeEdit::Section section, int steps) {
        picker.setCurrentSection(section);
        for (int k = 0; k < std::abs(steps); ++k)
            QTest::keyClick(&picker, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    }

    // Members are built in this order and destroyed in reverse. The application has to exist
    // before any widget, and the clock has to outlive the object that puts it into use.
    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    testing_support::SkippingClock clock;
    platform::ScopedClock useClock{clock};
    QTemporaryDir program;
    QTemporaryDir temp;
    QTemporaryDir data;
    std::unique_ptr<ui::frmMain> window;
};

TEST_F(StartDialogE2E, ATempLoggerStartedFromItsRowRecordsFromTheChosenStartAtTheChosenInterval) {
    sim::LoggerSimulator simulator;
    // The reference is kept so that the logger's own memory can be compared with the file at the
    // end.
    sim::SimLogger& simulated = simulator.AddLineLogger(sim::BuiltInLogger("7A0015", 1.5f, 32).value());
    ASSERT_TRUE(simulator.Start()) << simulator.Error();
    // The path has to be known before the search, which opens the line to find the logger.
    mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));

    Open();
    window->findChild<QToolButton*>(u"tlbLoggerButtons_1"_s)->click();
    ASSERT_EQ(GetLastLoggerIndex(), 0);
    LoggerRecord& r = modGlobal.Loggers[0];
    ASSERT_EQ(r.LoggerVersion, 1.5f);

    // The answer is queued first, because the question is asked while the click below is still
    // being handled.
    boxes.Answer(platform::MsgBoxResult::Ok); // starting deletes the unread data
    emit Works().LoggerStartClick(r.WorksRow);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    QWidget* dialog = StartDialog();
    ASSERT_NE(dialog, nullptr);
    // While the dialog is open the main window is disabled, and it has to be enabled again after
    // Execute.
    EXPECT_FALSE(window->isEnabled());

    // Unticks starting at once, so that the chosen time counts.
    dialog->findChild<QCheckBox*>(u"chkStartNow"_s)->click();
    auto& from = *dialog->findChild<QDateTimeEdit*>(u"dtpFrom"_s);
    // Eight steps must end on minute 10, so the picker has to open on minute 2. The clock stands
    // just past the full hour, which keeps the steps from wrapping.
    Step(from, QDateTimeEdit::MinuteSection, 8);
    const QDateTime chosen = from.dateTime();
    EXPECT_EQ(chosen.time().minute(), 10); // ten minutes ahead, at a full minute
    EXPECT_EQ(chosen.time().second(), 0);
    auto& interval = *dialog->findChild<QDateTimeEdit*>(u"dtpRangeInterval"_s);
    const QTime stored = interval.time();
    // The seconds go first, so the picker does not pass through 0:00:00 on its way. A stored
    // 0:15:00 becomes 0:15:30 and then 0:00:30.
    Step(interval, QDateTimeEdit::SecondSection, kIntervalSeconds - stored.second());
    Step(interval, QDateTimeEdit::MinuteSection, -stored.minute());
    Step(interval, QDateTimeEdit::HourSection, -stored.hour());
    ASSERT_EQ(interval.time(), QTime(0, 0, kIntervalSeconds));

    dialog->findChild<QPushButton*>(u"cmdCarryOut"_s)->click();
    EXPECT_EQ(StartDialog(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(r.State, LoggerState::StateRunning);
    EXPECT_EQ(StatusOf(r), r.LoggerID + u" - running"_s);
    EXPECT_EQ(modGlobal.StartSettings.StartAt.ToDateTime(), chosen);

    // Skips the wait until the start, then the five intervals and 10 s more, so that the value due
    // 150 s after the start is surely recorded.
    clock.Skip(std::chrono::seconds(clock.Now().secsTo(chosen) + kIntervals * kIntervalSeconds + 10));
    emit Works().LoggerReadClick(r.WorksRow);
    const LoggerRecord& read = modGlobal.Loggers[0];
    EXPECT_EQ(read.State, LoggerState::StateRead);
    // Five intervals have six ends, as the first value falls on the start itself.
    ASSERT_GE(read.SampleCount, kIntervals + 1);
    ASSERT_GE(read.Series.Times.size(), 2u);
    EXPECT_EQ(read.Series.Times[0].ToDateTime().toSecsSinceEpoch(), chosen.toSecsSinceEpoch());
    // Times are in days, so the difference is multiplied by 86400 to get seconds. The tolerance
    // takes up the rounding of fractions of a day.
    for (size_t k = 1; k < read.Series.Times.size(); ++k)
        EXPECT_NEAR((read.Series.Times[k].Value() - read.Series.Times[k - 1].Value()) * 86400.0, kIntervalSeconds,
                    1e-3);
    // The file holds the logger's memory behind its header.
    QFile file(read.DataFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string image = file.readAll().toStdString().substr(MeasurementFile::Mv2HeaderLength);
    // Compares just up to the end of the recorded data; what follows in the memory is left out.
    const std::size_t recorded = simulated.EndOfData();
    EXPECT_EQ(image.substr(0, recorded), simulated.Memory().substr(0, recorded));
    // Repeats of the question about unread data are accepted. A box with another text fails the
    // test and puts that text into the report.
    for (const platform::MessageRequest& box : boxes.Shown())
        if (box.text != boxes.Shown().front().text)
            ADD_FAILURE() << box.text.toStdString();
}

} // namespace
