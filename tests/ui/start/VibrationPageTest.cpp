// The page of a vibration logger offscreen: its fill whatever the logger last
// had, the start record, the measuring duration typed, stepped and cut by the
// interval, the interval's latest time, and its column in both languages.
#include "StartFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/start/UpDown.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;

const QString kDuration = u"txtMeasuringLength"_s;

// Drives the real dialog through its controls and compares two things that may differ for a while:
// the text in the duration box and the duration stored behind it.
class Vibration : public StartDialogTest {
protected:
    // Adds a fresh record on each call and returns its index. The first status flag, -1 or 0, is
    // what the page's threshold check box is filled from.
    int16_t AddVibration(bool thresholdOn = false) {
        const int16_t i = AddTemp(u"3B0007"_s);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.LoggerVersion = LoggerType::V30;
        r.StatusFlags[0] = thresholdOn ? -1 : 0;
        return i;
    }
    // Tests that type need the window active, since the box must gain and lose the focus for its
    // text to be committed. A failed assertion here leaves only this helper, not the calling test.
    void OpenActive(int16_t position) {
        Open(position, LoggerType::V30);
        dialog->Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Window()));
    }
    void SetInterval(QTime interval) { Find<QDateTimeEdit>(u"dtpRangeInterval"_s).setTime(interval); }
    // Reads the stored value, not the box: after 500 is typed under an hour this gives 240 while
    // the box still shows 500.
    double Stored() const { return dialog->MeasuringLength().value().Value; }
    // Keys typed over the duration's whole text; the stored duration after each.
    std::vector<double> TypeOver(const QString& keys) {
        QLineEdit& box = Find<QLineEdit>(kDuration);
        box.setFocus();
        // Selecting the whole text makes the first key replace it instead of adding to it.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        std::vector<double> stored;
        // Keys go in singly because every keystroke is evaluated: 500 is stored as 5, then 50,
        // then 240.
        for (QChar key : keys) {
            QTest::keyClicks(&box, QString(key));
            stored.push_back(Stored());
        }
        return stored;
    }
    void Arrow(Qt::ArrowType arrow) {
        // The up-down has no names for its two buttons here, so they are told apart by their arrow
        // type.
        for (QToolButton* button : Find<UpDown>(u"udMeasuringLength"_s).findChildren<QToolButton*>())
            if (button->arrowType() == arrow)
                QTest::mouseClick(button, Qt::LeftButton);
    }
    QString Shown() { return Find<QLineEdit>(kDuration).text(); }
};

TEST_F(Vibration, ANewDialogStartsFromTheConstantsWhateverTheLoggerLastHad) {
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        const int16_t i = AddVibration(true);
        // A stored interval of zero must not reach the picker, which is expected to show one
        // second below.
        modGlobal.Loggers.at(static_cast<size_t>(i)).SampleInterval = OleDate::FromSeconds(0);
        OpenActive(i);
        Find<QRadioButton>(u"optSensitivity_2"_s).click();
        // Five minutes have to be set before the 90 is typed; against the initial interval of one
        // second the duration would be cut to 1.
        SetInterval(QTime(0, 5));
        TypeOver(u"90"_s);
        Find<QLineEdit>(u"txtUnderLimitingValue"_s).setText(u"70"_s);
        Find<QPushButton>(u"cmdCancel"_s).click();

        // The second opening uses the same record, so whatever the cancelled dialog had changed
        // would show up here if it were kept anywhere.
        OpenActive(i);
        EXPECT_TRUE(Find<QRadioButton>(u"optSensitivity_0"_s).isChecked());
        EXPECT_EQ(Shown(), u"1"_s);
        EXPECT_EQ(dialog->MeasuringLength()->Value, 1);
        EXPECT_EQ(dialog->MeasuringLength()->Min, 1);
        EXPECT_EQ(dialog->MeasuringLength()->Max, 240);
        EXPECT_EQ(Find<QLineEdit>(u"txtUnderLimitingValue"_s).text(), u"50"_s);
        EXPECT_EQ(Find<QLineEdit>(u"txtUpperLimitingValue"_s).text(), u"100"_s);
        // The lower limit comes first in the stored limits, unlike in the start record, and the
        // one maximum is 254 although the range label speaks of 255.
        EXPECT_EQ(dialog->Limits().Value, (std::vector<double>{50, 100}));
        EXPECT_EQ(dialog->Limits().Max, std::vector<double>{254});
        EXPECT_EQ(Find<QLabel>(u"lblType"_s).text(), u"SOLKA"_s);
        EXPECT_EQ(Find<QLabel>(u"lblRange"_s).text(),
                  german ? u"0 bis 255 Vibrationen / s"_s : u"0 to 255 Vibrations / s"_s);
        EXPECT_TRUE(Find<QLabel>(u"lblWarning"_s).text().isEmpty());
        EXPECT_EQ(Find<QDateTimeEdit>(u"dtpRangeInterval"_s).time(), QTime(0, 0, 1));
        EXPECT_EQ(Find<QCheckBox>(u"chkStartThresholdSwith"_s).checkState(), Qt::Checked);
        EXPECT_TRUE(Find<QLineEdit>(u"txtUpperLimitingValue"_s).isEnabled());
        EXPECT_TRUE(Find<QPushButton>(u"cmdCalibrate"_s).isHidden());
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
    // The loop ends in German, so the language goes back before the English label is compared.
    UseLanguage(false);
    // With -2 no single record supplies a threshold flag: the box starts unticked and the limit is
    // disabled.
    Open(-2, LoggerType::V30);
    EXPECT_EQ(Find<QLabel>(u"lblRange"_s).text(), u"0 to 255 Vibrations / s"_s);
    EXPECT_EQ(Find<QCheckBox>(u"chkStartThresholdSwith"_s).checkState(), Qt::Unchecked);
    EXPECT_FALSE(Find<QLineEdit>(u"txtUpperLimitingValue"_s).isEnabled());
}

// The first two bytes of the interval text hold the seconds, the high byte raised by one; the
// third is the duration. For 18 hours 64800 is FD20 in hex, giving FE20, and 240 gives F0. Each
// limit is stored plus one, the upper first: 100 and 50 become 65 and 33. The option bits are the
// sensitivity index plus 8 for a ticked threshold, so 1 with the tick gives 9.
TEST_F(Vibration, TheStartRecordRows) {
    const struct {
        QTime interval;
        QString duration;
        QString under;
        QString upper;
        bool threshold;
        int sensitivity;
        std::string intervalText;
        std::string typeParameters;
        uint8_t optionBits;
    } rows[] = {
        {QTime(0, 1), u"1"_s, u"50"_s, u"100"_s, true, 1, "013C01", "6533", 9},
        {QTime(18, 0), u"240"_s, u"0"_s, u"254"_s, false, 3, "FE20F0", "FF01", 3},
        {QTime(0, 0, 1), u"1"_s, u"50"_s, u"100"_s, false, 0, "010101", "6533", 0},
        // 255 is stored as the byte's highest limit.
        {QTime(0, 1), u"1"_s, u"50"_s, u"255"_s, false, 0, "013C01", "FF33", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.intervalText);
        Open(AddVibration(), LoggerType::V30);
        // The interval goes first: against the initial one second a duration of 240 would be cut
        // at once, and a later, longer interval would not bring it back.
        SetInterval(row.interval);
        Find<QLineEdit>(kDuration).setText(row.duration);
        Find<QLineEdit>(u"txtUpperLimitingValue"_s).setText(row.upper);
        Find<QLineEdit>(u"txtUnderLimitingValue"_s).setText(row.under);
        Find<QCheckBox>(u"chkStartThresholdSwith"_s).setCheckState(row.threshold ? Qt::Checked : Qt::Unchecked);
        Find<QRadioButton>(u"optSensitivity_%1"_s.arg(row.sensitivity)).click();
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        const StartSettingsRecord& s = modGlobal.StartSettings;
        EXPECT_EQ(s.IntervalText, row.intervalText);
        EXPECT_EQ(s.TypeParameters, row.typeParameters);
        EXPECT_EQ(s.OptionBits, row.optionBits);
    }
}

TEST_F(Vibration, TheDurationAgainstATenSecondAndAnHourInterval) {
    OpenActive(AddVibration());
    SetInterval(QTime(0, 0, 10));
    // The 1 passes, then 12 exceeds the interval of 10 s and is cut to 10.
    EXPECT_EQ(TypeOver(u"12"_s), (std::vector<double>{1, 10}));
    EXPECT_EQ(Shown(), u"10"_s); // at once
    // A duration equal to the interval is allowed, so this time nothing is cut.
    EXPECT_EQ(TypeOver(u"10"_s), (std::vector<double>{1, 10}));
    EXPECT_EQ(Shown(), u"10"_s);
    // One more would be 11, above the interval, so the step leaves 10 in place.
    Arrow(Qt::UpArrow);
    EXPECT_EQ(Stored(), 10);
    Arrow(Qt::DownArrow);
    EXPECT_EQ(Shown(), u"9"_s);

    SetInterval(QTime(1, 0));
    // Here the maximum of 240 applies, not the interval of 3600 s. The stored value is limited at
    // the third key, but the text stays until the box loses the focus.
    EXPECT_EQ(TypeOver(u"500"_s), (std::vector<double>{5, 50, 240}));
    EXPECT_EQ(Shown(), u"500"_s);
    QTest::keyClick(&Find<QLineEdit>(kDuration), Qt::Key_Tab);
    EXPECT_EQ(Shown(), u"240"_s);
    // Zero is stored as the minimum of 1 while the box goes on showing 0, so the user can keep
    // typing.
    EXPECT_EQ(TypeOver(u"0"_s), std::vector<double>{1});
    EXPECT_EQ(Shown(), u"0"_s);
    // The stored 1 cannot go lower, yet the step rewrites the box, which removes the 0.
    Arrow(Qt::DownArrow);
    EXPECT_EQ(Shown(), u"1"_s);
    // A letter changes neither the stored duration nor the text, even with the whole text
    // selected.
    EXPECT_EQ(TypeOver(u"x"_s), std::vector<double>{1});
    EXPECT_EQ(Shown(), u"1"_s);
}

// The Parts would leave the longer duration in place and send it.
TEST_F(Vibration, AShortenedIntervalCutsTheDurationAndTheStartSendsWhatTheBoxShows) {
    OpenActive(AddVibration());
    SetInterval(QTime(0, 1));
    TypeOver(u"30"_s);
    // Shortening the interval acts without a key in the duration box: the 30 drops to 20 in the
    // store and in the text together.
    SetInterval(QTime(0, 0, 20));
    EXPECT_EQ(Stored(), 20);
    EXPECT_EQ(Shown(), u"20"_s);
    // Execute commits the box that has the focus: 500 under an hour goes out as 240.
    SetInterval(QTime(1, 0));
    TypeOver(u"500"_s);
    QTest::keyClick(&Find<QLineEdit>(kDuration), Qt::Key_Return);
    // 3600 is 0E10 in hex; with the high byte raised by one it reads 0F10, and F0 is the limited
    // 240.
    EXPECT_EQ(modGlobal.StartSettings.IntervalText, "0F10F0");
}

TEST_F(Vibration, TheIntervalPickerRefusesMoreThanEighteenHours) {
    Open(AddVibration(), LoggerType::V30);
    QDateTimeEdit& interval = Find<QDateTimeEdit>(u"dtpRangeInterval"_s);
    // A time above the maximum is brought down to it and not ignored, so the picker shows exactly
    // 18:00.
    interval.setTime(QTime(18, 0, 1));
    EXPECT_EQ(interval.time(), QTime(18, 0));
    interval.setTime(QTime(17, 59, 59));
    EXPECT_EQ(interval.time(), QTime(17, 59, 59));
}

TEST_F(Vibration, TheColumnInBothLanguages) {
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        Open(AddVibration(true), LoggerType::V30);
        QWidget& window = *dialog->Window();
        // The order of this list is the order expected from top to bottom; each frame is compared
        // with the one before it.
        const QStringList column{u"fraLoggerInfo"_s, u"fraStartThreshold"_s, u"fraSensitivity"_s,
                                 u"fraMeasuringLength"_s, u"fraLoggerSettings"_s};
        for (qsizetype k = 1; k < column.size(); ++k) {
            const QRect above = Find<QGroupBox>(column[k - 1]).geometry();
            const QRect frame = Find<QGroupBox>(column[k]).geometry();
            EXPECT_GT(frame.top(), above.bottom()) << column[k].toStdString();
            EXPECT_EQ(frame.left(), above.left());
            EXPECT_EQ(frame.width(), above.width());
        }
        // The pair names two controls that overlap by design: the threshold layout lets the upper
        // arrows cover the last 50 twips of their box.
        ExpectTidyAndKeep(window, u"30"_s, german, {u"txtUpperLimitingValue udUpperLimitingValue"_s});
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

} // namespace
} // namespace start_tests
