// The inputs of the offset and pulse frames: the arrows of the offset and
// decimals, and the pulse frame's check and rewriting of its boxes.
#include "CalibrateFixture.h"

#include "core/LoggerTypes.h"
#include "ui/start/UpDown.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;
using namespace LoggerType;

class OffsetFrame : public CalibrateTest {
protected:
    // Emits the control's signals directly, so a test depends on the connected slots and not on
    // where the arrows are drawn.
    void Press(const QString& upDown, int times, bool up) {
        for (int k = 0; k < times; ++k)
            if (up)
                emit Find<UpDown>(upDown).UpClick();
            else
                emit Find<UpDown>(upDown).DownClick();
    }
};

// A press moves the offset by 1/32 = 0.03125, so 33 presses up from -0.03125 end at 1. Such
// fractions are exact in binary, and no rounding error builds up over the presses.
TEST_F(OffsetFrame, TheArrowsMoveTheOffsetInTheRecordAtOnceAndStopBelow128) {
    const int16_t i = AddLogger(V41);
    Open(i);
    QLineEdit& offset = Find<QLineEdit>(u"txtOffset_41"_s);
    EXPECT_EQ(offset.text(), u"0.00000"_s);
    Press(u"udOffset_41"_s, 1, false);
    EXPECT_EQ(offset.text(), u"-0.03125"_s);
    EXPECT_DOUBLE_EQ(Record(i).CalValues[0], -0.03125);
    Press(u"udOffset_41"_s, 33, true);
    EXPECT_EQ(offset.text(), u"1.00000"_s);
    // The record is changed behind the box, and the next press counts on from the record. The
    // first press gives 127.96875; the second would reach 128 and is refused, as is the third.
    Record(i).CalValues[0] = 127.9375;
    Press(u"udOffset_41"_s, 3, true);
    EXPECT_EQ(offset.text(), u"127.96875"_s);
    Record(i).CalValues[0] = -127.9375;
    Press(u"udOffset_41"_s, 3, false);
    EXPECT_DOUBLE_EQ(Record(i).CalValues[0], -127.96875);
    // The arrows change the record in memory and start no logger operation.
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(OffsetFrame, TheDecimalsStayWithin0To6AndRebuildTheFormat) {
    const int16_t i = AddLogger(V41);
    Record(i).Decimals = 0;
    Open(i);
    QLineEdit& decimals = Find<QLineEdit>(u"txtRound_41"_s);
    Press(u"udRound_41"_s, 1, false);
    EXPECT_EQ(decimals.text(), u"0"_s);
    EXPECT_EQ(Record(i).NumberFormat, u"0"_s);
    // Six presses reach 6 and the seventh changes nothing.
    Press(u"udRound_41"_s, 7, true);
    EXPECT_EQ(decimals.text(), u"6"_s);
    EXPECT_EQ(Record(i).NumberFormat, u"0.000000"_s);
    // Going down takes one decimal off even above the limit, so 9 becomes 8. Going up applies the
    // limit, so 8 becomes 6.
    Record(i).Decimals = 9;
    Press(u"udRound_41"_s, 1, false);
    EXPECT_EQ(Record(i).Decimals, 8);
    Press(u"udRound_41"_s, 1, true);
    EXPECT_EQ(Record(i).Decimals, 6);
}

class PulseFrame : public CalibrateTest {
protected:
    // A 9.3 logger whose frame shows the factor and counter at the decimals.
    void OpenWith(const QString& factor, const QString& counter, int32_t decimals) {
        const int16_t i = AddLogger(V93);
        Record(i).Decimals = decimals;
        Open(i);
        // The boxes are set last, because a change of decimals can rewrite them and would replace
        // the texts under test.
        SetDecimals(decimals);
        Find<QLineEdit>(u"txtOffset_93"_s).setText(factor);
        Find<QLineEdit>(u"txtCounter_93"_s).setText(counter);
    }
    bool Enabled() { return Find<QPushButton>(u"cmdCalibrate_93"_s).isEnabled(); }
    // The scroll bar holds 4 at its upper end.
    void SetDecimals(int decimals) { Find<QScrollBar>(u"vsbRound_93"_s).setValue(4 - decimals); }
};

TEST_F(PulseFrame, FactorAndCounterAreCheckedAgainstTheDecimals) {
    // The factor must lie between one unit of the last decimal and 10: at 2 decimals 0.01 passes
    // and 0.009 fails. The counter times 10^decimals must fit a signed 32-bit number: at 1 decimal
    // 214748364 gives 2147483640 and passes, while 214748365 gives 2147483650 and fails. Negative,
    // empty and non-numeric texts disable the button as well.
    const struct {
        QString factor, counter;
        int32_t decimals;
        bool valid;
    } table[]{
        {u"0.01"_s, u"0"_s, 2, true},           {u"0.009"_s, u"0"_s, 2, false},
        {u"1"_s, u"0"_s, 0, true},              {u"0.5"_s, u"0"_s, 0, false},
        {u"10"_s, u"0"_s, 1, true},             {u"10.01"_s, u"0"_s, 2, false},
        {u"1"_s, u"2147483647"_s, 0, true},     {u"1"_s, u"2147483648"_s, 0, false},
        {u"1"_s, u"214748364"_s, 1, true},      {u"1"_s, u"214748365"_s, 1, false},
        {u"1"_s, u"4294967295"_s, 0, false},    {u"1"_s, u"-1"_s, 0, false},
        {u"1"_s, QString(), 0, false},          {u"abc"_s, u"1"_s, 0, false},
    };
    for (const auto& row : table) {
        OpenWith(row.factor, row.counter, row.decimals);
        EXPECT_EQ(Enabled(), row.valid) << row.factor.toStdString() << " " << row.counter.toStdString();
    }
}

TEST_F(PulseFrame, ADecimalsChangeRewritesTheBoxesOnlyWhileTheButtonIsEnabled) {
    OpenWith(u"2.5"_s, u"120"_s, 1);
    SetDecimals(3);
    EXPECT_EQ(Find<QLineEdit>(u"txtOffset_93"_s).text(), u"2.500"_s);
    EXPECT_EQ(Find<QLineEdit>(u"txtCounter_93"_s).text(), u"120.000"_s);
    EXPECT_EQ(Find<QLineEdit>(u"txtRound_93"_s).text(), u"3"_s);

    // At one decimal 0.2 is valid, so the change to none rewrites it as 0. That is below the
    // smallest factor there, 1, and the button goes off.
    OpenWith(u"0.2"_s, u"5"_s, 1);
    SetDecimals(0);
    EXPECT_EQ(Find<QLineEdit>(u"txtOffset_93"_s).text(), u"0"_s);
    EXPECT_FALSE(Enabled());

    // 0.009 is below the 0.01 required at two decimals, so the button is already off and the
    // change leaves both the text and the button as they are.
    OpenWith(u"0.009"_s, u"5"_s, 2);
    SetDecimals(3); // 0.009 would be valid at 3
    EXPECT_EQ(Find<QLineEdit>(u"txtOffset_93"_s).text(), u"0.009"_s);
    EXPECT_FALSE(Enabled());
}

TEST_F(PulseFrame, TheUpperArrowRaisesTheDecimalsAndTheFillLimitsThem) {
    const int16_t i = AddLogger(V93);
    // Opening cuts the record's 7 decimals to 4, the most the scroll bar can express, and writes
    // the 4 back to the record.
    Record(i).Decimals = 7;
    Record(i).NumberFormat = u"0.0000000"_s;
    Open(i);
    QScrollBar& decimals = Find<QScrollBar>(u"vsbRound_93"_s);
    EXPECT_EQ(Find<QLineEdit>(u"txtRound_93"_s).text(), u"4"_s);
    EXPECT_EQ(Record(i).Decimals, 4);
    EXPECT_EQ(decimals.value(), decimals.minimum()); // at the upper end
    decimals.triggerAction(QAbstractSlider::SliderSingleStepAdd); // the lower arrow
    EXPECT_EQ(Find<QLineEdit>(u"txtRound_93"_s).text(), u"3"_s);
    decimals.triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
    EXPECT_EQ(Find<QLineEdit>(u"txtRound_93"_s).text(), u"4"_s);
}

TEST_F(PulseFrame, TheClickStoresTheValuesBeforeTheRun) {
    OpenWith(u"0.01"_s, u"1234.56"_s, 2);
    Find<QLineEdit>(u"txtUnit_93"_s).setText(u" kW"_s);
    Find<QPushButton>(u"cmdCalibrate_93"_s).click();
    ASSERT_EQ(runner.runs.size(), 1u);
    // The checks look at the record as the runner received it, which proves that the boxes were
    // stored before the run. The blank in front of the unit is trimmed on the way.
    const LoggerRecord& stored = runner.runs[0].record;
    EXPECT_DOUBLE_EQ(stored.CalValues[0], 0.01);
    EXPECT_DOUBLE_EQ(stored.CounterReading, 1234.56);
    EXPECT_EQ(stored.Decimals, 2);
    EXPECT_EQ(stored.Unit, u"kW"_s);
}

// This logger type uses the same controls as 9.3, but its button stays off. In Qt, click() on a
// disabled button does nothing, so neither a run nor a change of state follows.
TEST_F(PulseFrame, ACounterLoggerNeverWrites) {
    const int16_t i = AddLogger(V31);
    Record(i).CalValues[0] = 1;
    Open(i);
    Find<QLineEdit>(u"txtOffset_93"_s).setText(u"2"_s);
    EXPECT_FALSE(Enabled());
    Find<QPushButton>(u"cmdCalibrate_93"_s).click();
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(Record(i).State, LoggerState::StateFound);
}

} // namespace
} // namespace calibrate_tests
