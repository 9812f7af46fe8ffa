// The km check offscreen: the km value shown, view and edit modes, Execute
// at a correction and at a new installation, Next, and the close box.
#include "CalibrateFixture.h"

#include "comm/WireFrame.h"
#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/calibrate/CalibrationDialogs.h"
#include "ui/calibrate/frm90.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;

class KmCheck : public CalibrateTest {
protected:
    // CalValues[1] is the reading at installation and [3] the current one. The fillers 11, 22 and
    // 0.5 differ from each other, so a write that touches the wrong element shows up in a
    // comparison.
    int16_t AddKmLogger(int32_t step, double current, double atInstallation) {
        const int16_t i = AddLogger(LoggerType::V90);
        LoggerRecord& r = Record(i);
        r.CalStep = step;
        r.CalValues = {11, atInstallation, 22, current, 0.5};
        r.LoggerName = u"Van 3"_s;
        return i;
    }
    // The new dialog replaces the previous one, so references obtained through Control() must not
    // be kept across a call.
    ui::frm90& Show(int16_t i) {
        km = std::make_unique<ui::frm90>(i, services);
        km->show();
        return *km;
    }
    // Show() has to come first: km starts empty, and the name must belong to a control of the open
    // dialog.
    template <class T> T& Control(const QString& name) { return *km->findChild<T*>(name); }
    void Click(const QString& button) { Control<QPushButton>(button).click(); }

    // Keeps the dialog alive after it is closed or hidden, so that Success() can still be asked.
    std::unique_ptr<ui::frm90> km;
};

// Step 2 shows the current reading, step 0 the one at installation, with leading zeros up to six
// digits. 12345.6 becomes 012346, while 500.5 becomes 000500: a half goes to the even neighbour,
// where ordinary rounding up would give 000501.
TEST_F(KmCheck, ShowsTheCurrentReadingWhileCorrectingElseTheOneAtInstallation) {
    Show(AddKmLogger(2, 12345.6, 7));
    EXPECT_EQ(Control<QLineEdit>(u"txtTachometer"_s).text(), u"012346"_s);
    Show(AddKmLogger(0, 9, 500.5));
    EXPECT_EQ(Control<QLineEdit>(u"txtTachometer"_s).text(), u"000500"_s);
    EXPECT_EQ(Control<QLineEdit>(u"txtName"_s).text(), u"Van 3"_s);
    EXPECT_EQ(km->windowTitle(), u"Checking KM Counter"_s);
    EXPECT_TRUE(Control<QLineEdit>(u"txtTachometer"_s).isReadOnly());
    EXPECT_FALSE(Control<QCheckBox>(u"chkInit"_s).isEnabled());
    EXPECT_EQ(Control<QPushButton>(u"cmdEmend"_s).text(), u"Change"_s);
    EXPECT_EQ(Control<QPushButton>(u"cmdCancel"_s).text(), u"Next"_s);
}

// Both ways hide the window, so the caller can tell them apart by Success() alone. Neither starts
// a logger operation.
TEST_F(KmCheck, NextConfirmsAndTheCloseBoxBeforeAWriteDoesNot) {
    const int16_t i = AddKmLogger(1, 100, 50);
    Show(i);
    Click(u"cmdCancel"_s);
    EXPECT_TRUE(km->Success());
    EXPECT_FALSE(km->isVisible());
    Show(i);
    km->close();
    EXPECT_FALSE(km->isVisible());
    EXPECT_FALSE(km->Success());
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(KmCheck, ACorrectionWritesTheCurrentReadingNameAndJobOnlyThenRefusesTheCloseBox) {
    const int16_t i = AddKmLogger(1, 100, 50);
    Show(i);
    // The same button has two roles: the first click switches to edit mode, the second executes.
    Click(u"cmdEmend"_s);
    EXPECT_EQ(Control<QPushButton>(u"cmdEmend"_s).text(), u"&Execute"_s);
    EXPECT_TRUE(Control<QCheckBox>(u"chkInit"_s).isEnabled());
    QLineEdit& box = Control<QLineEdit>(u"txtTachometer"_s);
    // The box opens with 000100; selecting it lets the typed digits replace the old ones. Real key
    // events are needed here, since they are what the box filters.
    box.selectAll();
    QTest::keyClicks(&box, u"12x34"_s);
    EXPECT_EQ(box.text(), u"1234"_s); // letters are refused
    Control<QLineEdit>(u"txtName"_s).setText(u" Van 4 "_s);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(runner.runs.empty()) << "Enter writes nothing";
    Click(u"cmdEmend"_s);
    ASSERT_EQ(runner.runs.size(), 1u);
    const LoggerRecord& written = runner.runs[0].record;
    // Element 3 alone changes, from 100 to 1234; the reading at installation stays 50. The blanks
    // around the name are trimmed.
    EXPECT_EQ(written.CalValues, (std::vector<double>{11, 50, 22, 1234, 0.5}));
    EXPECT_EQ(written.LoggerName, u"Van 4"_s);
    EXPECT_EQ(written.Job, LoggerJob::JobCalibrate);
    EXPECT_EQ(written.State, LoggerState::StateFound);
    EXPECT_EQ(written.CalStep, 1);
    EXPECT_TRUE(detached.empty());
    EXPECT_TRUE(Control<QLineEdit>(u"txtTachometer"_s).isReadOnly());
    // After a write the window has to be left through Next, so the caller gets a success for
    // values that are already in the logger.
    km->close();
    EXPECT_TRUE(km->isVisible()) << "the close box is refused after a write";
    Click(u"cmdCancel"_s);
    EXPECT_TRUE(km->Success());
}

TEST_F(KmCheck, ANewInstallationSetsItsStepAndReadingAndHidesWithoutSuccess) {
    const int16_t i = AddKmLogger(1, 100, 50);
    Record(i).SampleInterval = OleDate::FromSeconds(60);
    std::string restartInterval;
    // Takes the interval during the run, because the dialog puts it into the global start settings
    // for that time and the settings are empty again afterwards.
    runner.effect = [&](LoggerRecord&) { restartInterval = modGlobal.StartSettings.IntervalText; };
    Show(i);
    Click(u"cmdEmend"_s);
    Control<QLineEdit>(u"txtTachometer"_s).setText(u"777"_s);
    Control<QCheckBox>(u"chkInit"_s).setChecked(true);
    Click(u"cmdEmend"_s);
    ASSERT_EQ(runner.runs.size(), 1u);
    const LoggerRecord& written = runner.runs[0].record;
    EXPECT_EQ(written.CalStep, 4);
    // A new installation clears the old values, fillers included, and stores the reading at index
    // 1 instead of 3. The step becomes 4, where a correction keeps its own.
    EXPECT_EQ(written.CalValues, (std::vector<double>{0, 777, 0, 0, 0}));
    EXPECT_FALSE(km->isVisible());
    EXPECT_FALSE(km->Success());
    // The start record left at program start has no interval: the logger keeps its own.
    EXPECT_EQ(restartInterval, comm::CountHex(60));
    EXPECT_TRUE(modGlobal.StartSettings.IntervalText.empty());
}

TEST_F(KmCheck, AFailedWriteIsReportedAndTheDialogGoesOnInViewMode) {
    Show(AddKmLogger(1, 100, 50));
    runner.replies.push_back({ReplyResult(false), true});
    Click(u"cmdEmend"_s);
    // The first click entered edit mode, so this one executes and meets the scripted failure.
    Click(u"cmdEmend"_s);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(324));
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Critical);
    EXPECT_TRUE(km->isVisible());
    EXPECT_EQ(Control<QPushButton>(u"cmdEmend"_s).text(), u"Change"_s);
}

TEST_F(KmCheck, CancelInEditModeShowsTheRecordsReadingAgainAndKeepsTheName) {
    Show(AddKmLogger(0, 9, 42));
    Click(u"cmdEmend"_s);
    Control<QLineEdit>(u"txtTachometer"_s).setText(u"99"_s);
    Control<QLineEdit>(u"txtName"_s).setText(u"Other"_s);
    // In edit mode this button discards instead of confirming. It restores the reading from the
    // record, 42 as 000042, but leaves the name box alone, and the dialog stays open.
    Click(u"cmdCancel"_s);
    EXPECT_EQ(Control<QLineEdit>(u"txtTachometer"_s).text(), u"000042"_s);
    EXPECT_EQ(Control<QLineEdit>(u"txtName"_s).text(), u"Other"_s);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_TRUE(km->isVisible());
}

TEST_F(KmCheck, AnEmptiedBoxShowsTheLastValueWhenLeft) {
    Show(AddKmLogger(0, 9, 42));
    Click(u"cmdEmend"_s);
    QLineEdit& box = Control<QLineEdit>(u"txtTachometer"_s);
    box.clear();
    // clear() does not emit editingFinished, so the signal is sent by hand to stand for leaving
    // the box.
    emit box.editingFinished();
    EXPECT_EQ(box.text(), u"000042"_s);
}

TEST_F(KmCheck, TheModalCheckAnswersWithSuccessAndAnIndexWithoutARecordOpensNothing) {
    const int16_t i = AddKmLogger(1, 100, 50);
    // ShowKmCheck blocks in its own event loop, so the click on Next has to be queued beforehand.
    // The timer fires inside that loop, finds the visible window among the top-level ones and ends
    // the call; without it the test would hang.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"frm90"_s && window->isVisible())
                window->findChild<QPushButton*>(u"cmdCancel"_s)->click();
    });
    EXPECT_TRUE(ui::ShowKmCheck(i, services));
    // The list holds one record, so index 5 has none and the answer is false at once, with no
    // window waiting for a click.
    EXPECT_FALSE(ui::ShowKmCheck(5, services));
}

} // namespace
} // namespace calibrate_tests
