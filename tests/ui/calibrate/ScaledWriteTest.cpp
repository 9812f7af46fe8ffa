// The scaled-input frames' Calibrate offscreen: what the record holds when
// the write runs, and the outcome that each reply appends.
#include "ScaledFrameFixture.h"

#include "core/GlobalState.h"

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;
using namespace LoggerType;

// A true reply is judged by the record it leaves behind. StateFound gives 348 whatever the step.
// While the state is still not calibrated, step 6 gives 347 and steps 5 and 7 give 324. A reply of
// false, of zero or without a value gives 324 even at step 6.
TEST_F(ScaledFrame, EachReplyAppendsItsOutcomeBelowABlankLine) {
    const struct {
        ReplyResult result;
        int32_t stepAfter;
        LoggerState stateAfter;
        int32_t outcome;
    } table[]{
        {ReplyResult(true), 6, LoggerState::StateNotCalibrated, 347},
        {ReplyResult(true), 5, LoggerState::StateNotCalibrated, 324},
        {ReplyResult(true), 7, LoggerState::StateNotCalibrated, 324},
        {ReplyResult(true), 5, LoggerState::StateFound, 348},
        {ReplyResult(true), 6, LoggerState::StateFound, 348},
        {ReplyResult(int16_t{0}), 6, LoggerState::StateNotCalibrated, 324}, // refused equal points
        {ReplyResult(false), 6, LoggerState::StateNotCalibrated, 324},
        {ReplyResult(), 5, LoggerState::StateNotCalibrated, 324},
    };
    for (const auto& row : table) {
        OpenScaled(V82);
        runner.replies.push_back({row.result, false});
        // Plays the part of the write by changing the record during the run, so the outcome is
        // chosen from the new step and state and not from those at opening.
        runner.effect = [&](LoggerRecord& r) {
            r.CalStep = row.stepAfter;
            r.State = row.stateAfter;
        };
        Calibrate().click();
        // No reply is queued for this second click, and its outcome is 324 in all rows. It also
        // shows that texts accumulate: the instruction, the first outcome, then this one.
        Calibrate().click();
        const QString outcome = u"\n\n"_s + LangText(row.outcome);
        EXPECT_EQ(Box(u"txtInfo"_s), LangText(346) + outcome + u"\n\n"_s + LangText(324)) << row.outcome;
        // The cursor ends up behind the appended text, at the end of the box.
        EXPECT_EQ(Find<QPlainTextEdit>(u"txtInfo_82"_s).textCursor().position(), Box(u"txtInfo"_s).size());
        EXPECT_EQ(Edit(u"txtMin"_s).text(), u"-5.00"_s); // nothing filled again
    }
    EXPECT_EQ(listFills, 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Ticked raw entry replaces both raw points and moves the step from 6 to 7.
TEST_F(ScaledFrame, TypedRawPointsAreStoredWithStep7AndTheValuesDecimalsAndTrimmedUnit) {
    OpenScaled(V81, [](LoggerRecord& r) { r.CalStep = 6; });
    Edit(u"txtMin"_s).setText(u"-1.5"_s);
    Edit(u"txtMax"_s).setText(u"20"_s);
    Check().setChecked(true);
    Edit(u"txtMin_Hex"_s).setText(u"100.5"_s);
    Edit(u"txtMax_Hex"_s).setText(u"3000"_s);
    Edit(u"txtUnit"_s).setText(u" m 3 "_s);
    // Opening set two decimals, and the upper arrow adds one.
    Bar(u"vsbRound"_s).triggerAction(QAbstractSlider::SliderSingleStepSub); // 3 decimals
    Calibrate().click();
    ASSERT_EQ(runner.runs.size(), 1u);
    const LoggerRecord& stored = runner.runs[0].record;
    // The raw point keeps its fraction, 100.5, although the check for equal points compares whole
    // counts. Offset and dip fall from 0.25 and 1 to 0 on this type.
    EXPECT_EQ(stored.CalValues, (std::vector<double>{100.5, -1.5, 3000, 20, 0, 0}));
    EXPECT_EQ(stored.CalStep, 7);
    EXPECT_EQ(stored.Decimals, 3);
    // Only the outer spaces go; the one inside the unit stays.
    EXPECT_EQ(stored.Unit, u"m 3"_s);
    EXPECT_EQ(stored.State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(stored.Job, LoggerJob::JobCalibrate);
    EXPECT_EQ(runner.runs[0].action, LoggerActionCode::Calibrate);
    EXPECT_EQ(runner.runs[0].option, QString());
    EXPECT_EQ(detached.size(), 1u);
}

// With raw entry unticked the record's own points 400 and 3600 are written and step 6 is kept,
// where typed points would make it 7. The V81 resets offset and dip to 0, while the V82 and V83
// keep 0.25 and 1.
TEST_F(ScaledFrame, MeasuredPointsKeepRawStepAndOnly81ClearsOffsetAndDip) {
    for (const auto& [type, kept] : {std::pair{V81, false}, std::pair{V82, true}, std::pair{V83, true}}) {
        OpenScaled(type, [](LoggerRecord& r) { r.CalStep = 6; });
        Edit(u"txtMin_Hex"_s).setText(u"1"_s); // shown, not taken while raw entry is unticked
        // Drops the previous type's run, so that runs[0] below belongs to the type being tested.
        runner.runs.clear();
        Calibrate().click();
        ASSERT_EQ(runner.runs.size(), 1u);
        const LoggerRecord& stored = runner.runs[0].record;
        const double offset = kept ? 0.25 : 0.0;
        const double dip = kept ? 1.0 : 0.0;
        EXPECT_EQ(stored.CalValues, (std::vector<double>{400, -5, 3600, 20.5, offset, dip})) << type;
        EXPECT_EQ(stored.CalStep, 6);
        EXPECT_EQ(stored.Unit, u"m"_s);
    }
}

} // namespace
} // namespace calibrate_tests
