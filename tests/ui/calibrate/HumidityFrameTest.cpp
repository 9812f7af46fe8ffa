// The humidity frame offscreen: the texts of each stored step, the two
// measuring points, the outcome of a step and the delete.
#include "CalibrateFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <optional>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;

class HumidityFrame : public CalibrateTest {
protected:
    // Opens the frame on a new record, so a test can call it repeatedly without carrying a step
    // over. The returned index leads back to the record for checks after a run.
    int16_t OpenAt(int32_t step) {
        const int16_t i = AddLogger(LoggerType::V50);
        Record(i).CalValues.assign(2, 0.0);
        Record(i).CalStep = step;
        Open(i);
        return i;
    }
    QString Info() { return Find<QPlainTextEdit>(u"txtInfo_50"_s).toPlainText(); }
    QPushButton& StepButton() { return Find<QPushButton>(u"cmdCalibrate_50"_s); }
    // The logger operation's reply and the step it leaves in the record.
    void Answer(ReplyResult result, std::optional<int32_t> stepAfter) {
        runner.replies.push_back({result, false});
        // The step is captured by value because the runner calls the effect later, after Answer
        // has returned. Without a step the record stays as the dialog handed it over, like a
        // logger operation that failed.
        runner.effect = [stepAfter](LoggerRecord& r) {
            if (stepAfter)
                r.CalStep = *stepAfter;
        };
    }
};

TEST_F(HumidityFrame, EachStoredStepShowsItsInstructionAndCaptionAndThePointsStartAt33And76) {
    // Step 255 is the start of the first point and 2 a step in the middle of the sequence. 7 is no
    // known step: it gives an empty text, the start caption and a disabled button, while deleting
    // stays possible.
    const struct {
        int32_t step;
        QString info;
        int32_t caption;
        bool enabled;
    } table[]{{255, LangText(296), 261, true}, {2, LangText(299), 263, true}, {7, QString(), 261, false}};
    for (const auto& row : table) {
        OpenAt(row.step);
        EXPECT_EQ(Info(), row.info) << row.step;
        EXPECT_EQ(StepButton().text(), LangText(row.caption)) << row.step;
        EXPECT_EQ(StepButton().isEnabled(), row.enabled) << row.step;
        EXPECT_TRUE(Find<QPushButton>(u"cmdCalibrate_50_Clear"_s).isEnabled());
        EXPECT_EQ(Find<QLineEdit>(u"txtMP1"_s).text(), u"33.0"_s);
        EXPECT_EQ(Find<QLineEdit>(u"txtMP2"_s).text(), u"76.0"_s);
    }
    // From here on the checks concern the dialog of the last row, since they do not depend on the
    // step.
    EXPECT_EQ(ShownFrames(), QStringList{u"fra_50"_s});
    EXPECT_EQ(Find<QPushButton>(u"cmdCalibrate_50_Clear"_s).text(), u"Delete calibration"_s);
    EXPECT_EQ(Find<QPlainTextEdit>(u"txtInfo_50"_s).focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(Find<QPlainTextEdit>(u"txtInfo_50"_s).isReadOnly());
}

// The bar runs against the value: its minimum stands for 100.0 and its maximum for 0.0, so a step
// towards the minimum raises the point from 33.0 to 33.5. A further step at either end changes
// nothing.
TEST_F(HumidityFrame, TheBarsMoveByHalfAPercentUpwardsAndStopAt0And100) {
    OpenAt(255);
    QScrollBar& bar = Find<QScrollBar>(u"vsbMP1"_s);
    QLineEdit& shown = Find<QLineEdit>(u"txtMP1"_s);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
    EXPECT_EQ(shown.text(), u"33.5"_s);
    bar.triggerAction(QAbstractSlider::SliderToMinimum); // the upper end
    EXPECT_EQ(shown.text(), u"100.0"_s);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(shown.text(), u"100.0"_s);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(shown.text(), u"0.0"_s);
    shown.setText(u"55"_s); // typed text is never read
    Find<QPushButton>(u"cmdCalibrate_50"_s).click();
    ASSERT_EQ(runner.runs.size(), 1u);
    // The option comes from the bar at 0 and not from the typed 55. The two points are separated
    // by a tab.
    EXPECT_EQ(runner.runs[0].option, u"0\t76"_s);
}

TEST_F(HumidityFrame, ThePointsGoOutInTheRegionalFormatWithoutTrailingZeros) {
    for (bool german : {false, true}) {
        UseLanguage(german);
        OpenAt(255);
        // One step makes the first point 33.5, so the option shows both cases: a kept decimal with
        // the language's separator, and the second point as 76 although its box reads 76.0.
        Find<QScrollBar>(u"vsbMP1"_s).triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(Find<QLineEdit>(u"txtMP1"_s).text(), german ? u"33,5"_s : u"33.5"_s);
        StepButton().click();
        ASSERT_FALSE(runner.runs.empty());
        // The runs of both languages pile up in the runner, so the latest one is checked.
        EXPECT_EQ(runner.runs.back().option, german ? u"33,5\t76"_s : u"33.5\t76"_s);
    }
}

TEST_F(HumidityFrame, AStepWritesDetachedWithoutTheMarkAndItsCodeDecidesTheText) {
    const ReplyResult none;
    // An empty result and -1 both append the connection text 302 to the current instruction. 0
    // moves on to the text of the step the operation left behind; after step 3 that is 255, which
    // shows 301 here instead of the 296 seen on opening. 1 appends 300 at steps 1 and 3 but adds
    // nothing at step 2.
    const struct {
        int32_t opened;
        ReplyResult result;
        std::optional<int32_t> stepAfter;
        QString info;
        int32_t caption;
    } table[]{
        {255, ReplyResult(int16_t{-1}), {}, LangText(296) + u'\n' + LangText(302), 261},
        {255, none, {}, LangText(296) + u'\n' + LangText(302), 261},
        {255, ReplyResult(int16_t{0}), 1, LangText(297), 259},
        {1, ReplyResult(int16_t{0}), 2, LangText(299), 263},
        {2, ReplyResult(int16_t{0}), 3, LangText(298), 260},
        {3, ReplyResult(int16_t{0}), 255, LangText(301), 261},
        {1, ReplyResult(int16_t{1}), {}, LangText(297) + u'\n' + LangText(300), 259},
        {3, ReplyResult(int16_t{1}), {}, LangText(298) + u'\n' + LangText(300), 260},
        {2, ReplyResult(int16_t{1}), {}, LangText(299), 263},
    };
    for (const auto& row : table) {
        const int16_t i = OpenAt(row.opened);
        Answer(row.result, row.stepAfter);
        // Both lists are emptied so that the counts below belong to this row alone.
        runner.runs.clear();
        detached.clear();
        StepButton().click();
        const std::string where = std::to_string(row.opened) + " " + row.info.toStdString();
        EXPECT_EQ(Info(), row.info) << where;
        EXPECT_EQ(StepButton().text(), LangText(row.caption)) << where;
        // The cursor stands behind the last character, so a line appended at the bottom is the one
        // in view.
        EXPECT_EQ(Find<QPlainTextEdit>(u"txtInfo_50"_s).textCursor().position(), Info().size()) << where;
        ASSERT_EQ(runner.runs.size(), 1u);
        EXPECT_EQ(runner.runs[0].action, LoggerActionCode::Calibrate);
        EXPECT_EQ(runner.runs[0].record.Job, LoggerJob::JobCalibrate);
        // The state stays StateFound, unlike the write of the level reference, which hands over
        // StateNotCalibrated.
        EXPECT_EQ(runner.runs[0].record.State, LoggerState::StateFound);
        // The runner's copy still has the step the frame was opened at; the new step arrives in
        // the live record through the effect.
        EXPECT_EQ(runner.runs[0].record.CalStep, row.opened);
        EXPECT_EQ(detached.size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Record(i).CalStep, row.stepAfter.value_or(row.opened));
    }
    EXPECT_EQ(listFills, 0);
}

TEST_F(HumidityFrame, DeleteAsksFirstAndNoDoesNothing) {
    const int16_t i = OpenAt(2);
    // The answer is scripted before the click, because the question is asked and answered inside
    // it.
    boxes.Answer(platform::MsgBoxResult::No);
    Find<QPushButton>(u"cmdCalibrate_50_Clear"_s).click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Do you want to delete the calibration data?"_s);
    using namespace platform::MsgBoxStyle;
    // DefaultButton2 preselects No, so a hasty Enter does not delete.
    EXPECT_EQ(boxes.Shown()[0].style, YesNo | Exclamation | DefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, u"Morvale"_s);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(Record(i).CalStep, 2);
    EXPECT_EQ(Info(), LangText(299));
}

TEST_F(HumidityFrame, AFailedDeleteAppendsTheConnectionTextAndRestoresTheStep) {
    const int16_t i = OpenAt(2);
    boxes.Answer(platform::MsgBoxResult::Yes);
    Answer(ReplyResult(int16_t{-1}), {});
    Find<QPushButton>(u"cmdCalibrate_50_Clear"_s).click();
    ASSERT_EQ(runner.runs.size(), 1u);
    // The delete is sent as step 4, which exists in the record during the run. After the failure
    // the earlier step 2 is back, so the instruction and the caption still match the calibration's
    // progress.
    EXPECT_EQ(runner.runs[0].record.CalStep, 4);
    EXPECT_EQ(runner.runs[0].record.State, LoggerState::StateFound);
    // Unlike a calibration step, the delete does not detach the logger first.
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(runner.runs[0].option, u"33\t76"_s);
    EXPECT_EQ(Record(i).CalStep, 2);
    EXPECT_EQ(Info(), LangText(299) + u'\n' + LangText(302));
    EXPECT_EQ(StepButton().text(), LangText(263));
}

TEST_F(HumidityFrame, ADeleteAppendsItsTextsBelowAndEnablesTheStartOfMP1) {
    const int16_t i = OpenAt(7);
    boxes.Answer(platform::MsgBoxResult::Yes);
    Answer(ReplyResult(int16_t{0}), 255);
    Find<QPushButton>(u"cmdCalibrate_50_Clear"_s).click();
    // Step 7 leaves the info box empty, and the texts are appended with a line break in front,
    // hence the leading empty line. The text for the delete comes first, then the instruction for
    // step 255.
    EXPECT_EQ(Info(), u"\n"_s + LangText(305) + u'\n' + LangText(296));
    EXPECT_EQ(StepButton().text(), LangText(261));
    // The button was disabled at step 7, so this shows that the delete makes a new calibration
    // possible.
    EXPECT_TRUE(StepButton().isEnabled());
    EXPECT_EQ(Record(i).CalStep, 255);
}

} // namespace
} // namespace calibrate_tests
