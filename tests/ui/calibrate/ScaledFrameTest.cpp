// The scaled-input frames offscreen: the fill, the checks and clamps of the
// fields, the decimals, the sensor supply and its code word.
#include "ScaledFrameFixture.h"

#include "core/GlobalState.h"
#include "core/clsRegistry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;
using namespace LoggerType;

// Supply 0 selects item 0, 256 item 1 and a time such as 120 item 2. On the V81, 257 fits none of
// these, so item 0 shows with the selector locked. The V82 row at 256 and the V83 row are locked
// too, though the V83 can still change its time. Step 6 gives instruction 347, while 0, 5 and 7
// give 346.
TEST_F(ScaledFrame, TheFillShowsTheRecordWithTheSupplyAndTheStepsInstruction) {
    const struct {
        float type;
        int32_t supply;
        int32_t calStep;
        int item;
        bool selector, time;
        int32_t instruction;
    } table[]{
        {V81, 120, 6, 2, true, true, 347},   {V81, 257, 5, 0, false, false, 346},
        {V81, 0, 7, 0, true, false, 346},    {V82, 256, 0, 1, false, false, 346},
        {V83, 120, 6, 2, false, true, 347},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.type) + " " + std::to_string(row.supply));
        const int16_t i = OpenScaled(row.type, [&](LoggerRecord& r) {
            r.SensorSupply = row.supply;
            r.CalStep = row.calStep;
        });
        EXPECT_EQ(Box(u"txtInfo"_s), LangText(row.instruction));
        EXPECT_EQ(Combo(u"cboStatus"_s).currentIndex(), row.item);
        EXPECT_EQ(Combo(u"cboStatus"_s).count(), 3);
        EXPECT_EQ(Combo(u"cboStatus"_s).isEnabled(), row.selector);
        EXPECT_EQ(Edit(u"txtTime"_s).isEnabled(), row.time);
        EXPECT_EQ(Bar(u"vsbTime"_s).isEnabled(), row.time);
        // Without a time in the record the field falls back to 1, so 120 appears just for the two
        // rows on item 2.
        EXPECT_EQ(Edit(u"txtTime"_s).text(), row.item == 2 ? u"120"_s : u"1"_s);
        // Filling must not write back: 257 shows as item 0, yet the record has to keep 257 and not
        // become 0.
        EXPECT_EQ(Record(i).SensorSupply, row.supply);
        EXPECT_EQ(Edit(u"txtMin"_s).text(), u"-5.00"_s);
        EXPECT_EQ(Edit(u"txtMax"_s).text(), u"20.50"_s);
        EXPECT_EQ(Edit(u"txtMin_Hex"_s).text(), u"400"_s);
        EXPECT_EQ(Edit(u"txtMax_Hex"_s).text(), u"3600"_s);
        EXPECT_FALSE(Check().isChecked());
        // Raw entry starts unticked, so the raw points are shown but cannot be edited.
        EXPECT_FALSE(Edit(u"txtMin_Hex"_s).isEnabled());
        EXPECT_FALSE(Edit(u"txtMax_Hex"_s).isEnabled());
        EXPECT_EQ(Edit(u"txtUnit"_s).text(), u"m"_s);
        EXPECT_EQ(Edit(u"txtUnit"_s).isEnabled(), row.type != V83);
        EXPECT_EQ(Edit(u"txtRound"_s).text(), u"2"_s);
        EXPECT_TRUE(Calibrate().isEnabled());
        EXPECT_EQ(Calibrate().text(), u"&Calibration"_s);
        EXPECT_EQ(ShownFrames(), QStringList{u"fra"_s + suffix});
    }
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(ScaledFrame, AnUnofferedSupplyLocksTheSelectorAndAClickChangesNothing) {
    const int16_t i = OpenScaled(V81, [](LoggerRecord& r) { r.SensorSupply = 257; });
    // setCurrentIndex also works on a disabled combo box, so this gets past the lock and checks
    // that the record is still protected.
    Combo(u"cboStatus"_s).setCurrentIndex(1);
    EXPECT_EQ(Record(i).SensorSupply, 257);
    EXPECT_FALSE(Bar(u"vsbTime"_s).isEnabled());
}

TEST_F(ScaledFrame, TheSupplyChangesTheRecordAtOnceAndTheTimeBarRunsPerType) {
    // The same arrow counts in opposite directions: from 30 the V81 goes to 31 and the V82 to 29.
    for (const auto& [type, upperArrow] : {std::pair{V81, 1}, std::pair{V82, -1}}) {
        const int16_t i = OpenScaled(type, [](LoggerRecord& r) { r.SensorSupply = 30; });
        Combo(u"cboStatus"_s).setCurrentIndex(1);
        EXPECT_EQ(Record(i).SensorSupply, 256);
        EXPECT_FALSE(Bar(u"vsbTime"_s).isEnabled());
        // Item 1 has just overwritten the record's 30 with 256, so getting 30 back shows that the
        // time outlives the switch between items.
        Combo(u"cboStatus"_s).setCurrentIndex(2);
        EXPECT_EQ(Record(i).SensorSupply, 30);
        // On a vertical bar the upper arrow lowers the slider value, hence the Sub action even
        // where the time goes up.
        Bar(u"vsbTime"_s).triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
        EXPECT_EQ(Record(i).SensorSupply, 30 + upperArrow);
        EXPECT_EQ(Edit(u"txtTime"_s).text(), QString::number(30 + upperArrow));
        Combo(u"cboStatus"_s).setCurrentIndex(0);
        EXPECT_EQ(Record(i).SensorSupply, 0);
    }
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(ScaledFrame, DecimalsAreLimitedStoredBackAndReformatTheValues) {
    const int16_t i = OpenScaled(V81, [](LoggerRecord& r) { r.Decimals = 7; });
    // The limit of 4 is written to the record on opening, before anything is typed or calibrated.
    EXPECT_EQ(Record(i).Decimals, 4);
    EXPECT_EQ(Edit(u"txtRound"_s).text(), u"4"_s);
    EXPECT_EQ(Edit(u"txtMin"_s).text(), u"-5.0000"_s);
    QScrollBar& decimals = Bar(u"vsbRound"_s);
    decimals.triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow: already at 4
    EXPECT_EQ(Edit(u"txtRound"_s).text(), u"4"_s);
    // The lower arrow takes a decimal away, 4 to 3, and both values are reformatted at once.
    decimals.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Edit(u"txtRound"_s).text(), u"3"_s);
    EXPECT_EQ(Edit(u"txtMax"_s).text(), u"20.500"_s);
    const struct {
        QString typed;
        // A fraction is reduced to a whole count, so 2.5 gives two decimals, and 9 is held at 4.
        // The row with 1 comes last because the focus check below relies on one decimal being left
        // in force.
        QString shown;
    } typed[]{{u"2.5"_s, u"-5.00"_s}, {u"9"_s, u"-5.0000"_s}, {u"1"_s, u"-5.0"_s}};
    for (const auto& row : typed) {
        Edit(u"txtRound"_s).setText(row.typed);
        EXPECT_EQ(Edit(u"txtMin"_s).text(), row.shown) << row.typed.toStdString();
    }
    Edit(u"txtMin"_s).setText(u"3.14159"_s);
    // The event is sent directly, so the check does not depend on the offscreen window having real
    // focus. Typing alone leaves the value's text as entered.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&Edit(u"txtMin"_s), &leave);
    EXPECT_EQ(Edit(u"txtMin"_s).text(), u"3.1"_s); // reformatted on leaving
    EXPECT_EQ(Record(i).Decimals, 4); // the record only at Calibrate
}

// Raw points run from 0 to 4095 on the V81, while the V82 and V83 rows stop at 32768. Scaled
// values run from -32767 to 32768, so 32768.5 drops to the limit and 32768 itself is accepted
// unchanged.
TEST_F(ScaledFrame, OutOfRangeNumbersTakeTheNearestLimitPerType) {
    const struct {
        float type;
        QString field, typed, shown;
    } table[]{
        {V81, u"txtMax_Hex"_s, u"40000"_s, u"4095"_s}, {V82, u"txtMax_Hex"_s, u"40000"_s, u"32768"_s},
        {V83, u"txtMin_Hex"_s, u"40000"_s, u"32768"_s}, {V81, u"txtMin_Hex"_s, u"-5"_s, u"0"_s},
        {V81, u"txtMin"_s, u"-40000"_s, u"-32767"_s},   {V82, u"txtMax"_s, u"32768.5"_s, u"32768"_s},
        {V81, u"txtMax"_s, u"32768"_s, u"32768"_s},
    };
    for (const auto& row : table) {
        OpenScaled(row.type);
        Edit(row.field).setText(row.typed);
        EXPECT_EQ(Edit(row.field).text(), row.shown) << row.field.toStdString() << " " << row.typed.toStdString();
        // A number out of range is corrected and not rejected, so Calibrate stays available.
        EXPECT_TRUE(Calibrate().isEnabled());
    }
}

// A field that must hold a number blocks Calibrate when it is empty or not numeric. The last row
// makes both raw points 400 and stays enabled, because equal points count only while raw entry is
// ticked.
TEST_F(ScaledFrame, NoNumberOrEqualTypedRawPointsDisableCalibrateAnEmptyUnitDoesNot) {
    const struct {
        QString field, typed;
        bool enabled;
    } table[]{
        {u"txtRound"_s, QString(), false}, {u"txtUnit"_s, QString(), true}, {u"txtMin"_s, u"abc"_s, false},
        {u"txtMax_Hex"_s, QString(), false}, {u"txtMax_Hex"_s, u"400"_s, true},
    };
    for (const auto& row : table) {
        OpenScaled(V82);
        Edit(row.field).setText(row.typed);
        EXPECT_EQ(Calibrate().isEnabled(), row.enabled) << row.field.toStdString();
    }
    // Raw entry: 100 and 100.5 are one whole count.
    OpenScaled(V81);
    Check().setChecked(true);
    EXPECT_TRUE(Edit(u"txtMin_Hex"_s).isEnabled());
    Edit(u"txtMin_Hex"_s).setText(u"100"_s);
    Edit(u"txtMax_Hex"_s).setText(u"100.5"_s);
    EXPECT_FALSE(Calibrate().isEnabled());
    // A disabled button ignores click(), so neither a run nor a detached call may be recorded.
    Calibrate().click();
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_TRUE(detached.empty());
    // 101.5 is a different whole count from 100, which is enough to enable the button again.
    Edit(u"txtMax_Hex"_s).setText(u"101.5"_s);
    EXPECT_TRUE(Calibrate().isEnabled());
    Edit(u"txtMax_Hex"_s).setText(u"100"_s);
    Check().setChecked(false); // measured points are the write's to refuse
    EXPECT_TRUE(Calibrate().isEnabled());
}

// The word sets the supply to 0 and enables the selector. From 120 the V81's selection moves from
// item 2 to item 0, while on the V82 item 1 stays selected although the record now holds 0. A
// capital letter spoils the word, and so does one stray letter before it, but two stray letters do
// not.
TEST_F(ScaledFrame, TheCodeWordTypedWholeUnlocksTheSelector) {
    const struct {
        float type;
        int32_t supply;
        QString typed;
        bool unlocked;
        int item;
    } table[]{
        {V81, 257, u"qzmek"_s, true, 0},  {V81, 120, u"qzmek"_s, true, 0}, {V82, 256, u"qzmek"_s, true, 1},
        {V81, 257, u"qzMek"_s, false, 0}, {V82, 256, u"kqzmek"_s, false, 1}, {V82, 256, u"kxqzmek"_s, true, 1},
    };
    for (const auto& row : table) {
        const int16_t i = OpenScaled(row.type, [&](LoggerRecord& r) { r.SensorSupply = row.supply; });
        // Taken before typing, because the V81 at 120 starts with its selector enabled and a
        // failed word must leave the earlier state as it was.
        const bool selectorBefore = Combo(u"cboStatus"_s).isEnabled();
        QTest::keyClicks(&Find<QPlainTextEdit>(u"txtInfo"_s + suffix), row.typed);
        const std::string where = std::to_string(row.type) + " " + row.typed.toStdString();
        EXPECT_EQ(Record(i).SensorSupply, row.unlocked ? 0 : row.supply) << where;
        EXPECT_EQ(Combo(u"cboStatus"_s).isEnabled(), row.unlocked || selectorBefore) << where;
        EXPECT_EQ(Combo(u"cboStatus"_s).currentIndex(), row.item) << where;
        EXPECT_EQ(Box(u"txtInfo"_s), LangText(346)) << where; // the keys write nothing
    }
}

// A stored word counts only if it has the right form: Abcde fails on its capital and abcdef on its
// length. In those cases the default word has to unlock the frame instead.
TEST_F(ScaledFrame, TheCodeWordIsAPerUserSettingOfFiveLowerCaseLetters) {
    const struct {
        QString stored;
        QString word;
    } table[]{{u"abcde"_s, u"abcde"_s}, {u"Abcde"_s, u"qzmek"_s}, {u"abcdef"_s, u"qzmek"_s}, {QString(), u"qzmek"_s}};
    // Must be set before the loop, since the word is stored under this base.
    modGlobal.RegistryBase = u"SOFTWARE\\VELK GmbH\\Morvale"_s;
    for (const auto& row : table) {
        bool ok = false;
        clsRegistry().SetRegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, u"CodeWord"_s, ok, row.stored);
        ASSERT_TRUE(ok);
        // Opened again after each store, and 257 is set afresh so that a 0 below can come only
        // from this row's word.
        const int16_t i = OpenScaled(V82, [](LoggerRecord& r) { r.SensorSupply = 257; });
        QTest::keyClicks(&Find<QPlainTextEdit>(u"txtInfo_82"_s), row.word);
        EXPECT_EQ(Record(i).SensorSupply, 0) << row.stored.toStdString();
    }
}

} // namespace
} // namespace calibrate_tests
