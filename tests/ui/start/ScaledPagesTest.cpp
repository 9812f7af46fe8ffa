// The pages of the scaled-sensor and drive loggers offscreen: limits and range
// in the calibrated unit, the start record, the calibrate or reference button
// the settings ask for, the sensor supply's interval, and the window in both
// languages.
#include "StartFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/start/StartEntries.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;

const QString kUnder = u"txtUnderLimitingValue"_s;
const QString kUpper = u"txtUpperLimitingValue"_s;
// Two points, each a raw value and its reading, then an offset and the dip mode flag. The slope is
// 500 / (4095 - 819), so raw 0 reads -125 and raw 4095 reads 500.
const std::vector<double> kWorked81{819, 0, 4095, 500, 0, 0};
// The same line in dip mode: both ends change sign and so change places, giving -500 to 125.
const std::vector<double> kDip81{819, 0, 4095, 500, 0, 1};
// Raw and reading are equal at both points, so the range is the raw range itself: 0 to 4095 for
// 8.1 and 0 to 32768 for 8.3.
const std::vector<double> kUncalibrated{0, 0, 100, 100, 0, 0};
// The slope is 150 / 30000 = 0.005, so raw 0 reads -5 and raw 32768 reads 158.84, which one
// decimal rounds to 158.8.
const std::vector<double> kWorked83{1000, 0, 31000, 150, 0, 0};
const std::vector<double> kDip83{1000, 0, 31000, 150, 0, 1};
// An 8.2 record has just the two points, with no offset and no mode after them.
const std::vector<double> kWorked82{0, 0, 32768, 100};

// Each test adds a record with a calibration and opens the dialog on it. The expected numbers
// follow from the line through the two calibration points, taken at the ends of the raw range.
class Scaled : public StartDialogTest {
protected:
    // Everything the page reads from the record is set here, before Open. The defaults suit the
    // cases that do not look at unit or decimals.
    int16_t AddScaled(float version, std::vector<double> calValues, const QString& unit = u"cm"_s,
                      int32_t decimals = 1) {
        const int16_t i = AddTemp(u"810042"_s);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.LoggerVersion = version;
        r.CalValues = std::move(calValues);
        r.Unit = unit;
        r.Decimals = decimals;
        // One decimal gives 0.0 and two give 0.00; without decimals the point has to go as well.
        r.NumberFormat = decimals == 0 ? u"0"_s : u"0."_s + QString(decimals, u'0');
        // Makes the dialog open with the threshold ticked and the limit boxes enabled.
        r.StatusFlags[0] = -1;
        return i;
    }
    // Serves boxes and labels alike. For a label's name the search for a line edit gives null, and
    // the label is looked up instead.
    QString Text(const QString& control) {
        if (auto* box = dialog->Window()->findChild<QLineEdit*>(control))
            return box->text();
        return Find<QLabel>(control).text();
    }
};

// The 8.1 limits open on the bounds, while those of 8.2 and 8.3 open one unit inside them: -5 to
// 158.8 gives -4 and 157.8. On a scale of 0 to 1 that would give 1 and 0, lower above upper, so
// the bounds are kept. A falling line still gives the smaller bound first. Equal raw points have
// no slope and, like a missing calibration, fall back to 0 to 4095. The offset moves both ends
// once: -125 and 500 become -122.5 and 502.5.
TEST_F(Scaled, TheFillsOfCalibrationsAndModes) {
    const struct {
        const char* what;
        float version;
        std::vector<double> calValues;
        QString unit;
        int32_t decimals;
        bool german;
        double lowest;
        double highest;
        std::vector<double> values;
        QString under;
        QString upper;
        // The range drops closing zeros where the boxes keep the record's decimals, as in -125
        // beside -125.0. For 8.3 the unit is kA/m whatever the record says, and the uncalibrated
        // German case writes it as x(kA/m).
        QString range;
    } cases[] = {
        {"8.1 worked example", LoggerType::V81, kWorked81, u"cm"_s, 1, false, -125, 500, {-125, 500},
         u"-125.0"_s, u"500.0"_s, u"-125 cm to 500 cm"_s},
        {"8.1 dip mode", LoggerType::V81, kDip81, u"cm"_s, 1, false, -500, 125, {-500, 125}, u"-500.0"_s,
         u"125.0"_s, u"-500 cm to 125 cm"_s},
        {"8.1 uncalibrated", LoggerType::V81, kUncalibrated, u"cm"_s, 1, false, 0, 4095, {0, 4095}, u"0.0"_s,
         u"4095.0"_s, u"0 cm to 4095 cm"_s},
        {"8.3 uncalibrated", LoggerType::V83, kUncalibrated, u"cm"_s, 1, false, 0, 32768, {1, 32767}, u"1.0"_s,
         u"32767.0"_s, u"0 kA/m to 32768 kA/m"_s},
        {"8.3 worked example", LoggerType::V83, kWorked83, u"cm"_s, 1, false, -5, 158.8, {-4, 157.8}, u"-4.0"_s,
         u"157.8"_s, u"-5 kA/m to 158.8 kA/m"_s},
        {"8.3 dip mode", LoggerType::V83, kDip83, u"cm"_s, 1, false, -158.8, 5, {-157.8, 4}, u"-157.8"_s,
         u"4.0"_s, u"-158.8 kA/m to 5 kA/m"_s},
        {"8.3 uncalibrated in German", LoggerType::V83, kUncalibrated, u"cm"_s, 1, true, 0, 32768, {1, 32767},
         u"1,0"_s, u"32767,0"_s, u"0 x(kA/m) bis 32768 x(kA/m)"_s},
        {"8.2", LoggerType::V82, kWorked82, u"%"_s, 1, false, 0, 100, {1, 99}, u"1.0"_s, u"99.0"_s,
         u"0 % to 100 %"_s},
        {"8.2 scaled 0 to 1 keeps its bounds", LoggerType::V82, {0, 0, 32768, 1}, u"V"_s, 1, false, 0, 1, {0, 1},
         u"0.0"_s, u"1.0"_s, u"0 V to 1 V"_s},
        {"8.2 falling", LoggerType::V82, {0, 100, 32768, 0}, u"%"_s, 1, false, 0, 100, {1, 99}, u"1.0"_s,
         u"99.0"_s, u"0 % to 100 %"_s},
        {"8.1 falling", LoggerType::V81, {0, 500, 4095, -125, 0, 0}, u"cm"_s, 1, false, -125, 500, {-125, 500},
         u"-125.0"_s, u"500.0"_s, u"-125 cm to 500 cm"_s},
        {"8.1 equal raw points", LoggerType::V81, {500, 0, 500, 100, 0, 0}, u"cm"_s, 1, false, 0, 4095,
         {0, 4095}, u"0.0"_s, u"4095.0"_s, u"0 cm to 4095 cm"_s},
        {"8.1 without a calibration", LoggerType::V81, {}, u"cm"_s, 1, false, 0, 4095, {0, 4095}, u"0.0"_s,
         u"4095.0"_s, u"0 cm to 4095 cm"_s},
        {"8.1 with an offset counted once", LoggerType::V81, {819, 0, 4095, 500, 2.5, 0}, u"cm"_s, 1, false,
         -122.5, 502.5, {-122.5, 502.5}, u"-122.5"_s, u"502.5"_s, u"-122.5 cm to 502.5 cm"_s},
        {"8.1 without a unit", LoggerType::V81, kUncalibrated, QString(), 1, false, 0, 4095, {0, 4095}, u"0.0"_s,
         u"4095.0"_s, u"0  to 4095 "_s},
        {"8.3 without decimals", LoggerType::V83, kWorked83, u"cm"_s, 0, false, -5, 159, {-4, 158}, u"-4"_s,
         u"158"_s, u"-5 kA/m to 159 kA/m"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseLanguage(c.german);
        Open(AddScaled(c.version, c.calValues, c.unit, c.decimals), c.version);
        // The doubles are compared exactly, which works because the bounds are already rounded to
        // the record's decimals: 158.84 has to arrive as 158.8, or as 159 without decimals. One
        // entry serves both limits.
        EXPECT_EQ(dialog->Limits().Min, std::vector<double>{c.lowest});
        EXPECT_EQ(dialog->Limits().Max, std::vector<double>{c.highest});
        EXPECT_EQ(dialog->Limits().Value, c.values);
        EXPECT_EQ(Text(kUnder), c.under);
        EXPECT_EQ(Text(kUpper), c.upper);
        EXPECT_EQ(Text(u"lblRange"_s), c.range);
        EXPECT_TRUE(Text(u"lblWarning"_s).isEmpty());
        EXPECT_EQ(Text(u"lblType"_s), c.version == LoggerType::V83 ? u"DRIVE"_s : u"Volt"_s);
        EXPECT_EQ(Find<QCheckBox>(u"chkStartThresholdSwith"_s).checkState(), Qt::Checked);
        EXPECT_TRUE(Find<QLineEdit>(kUpper).isEnabled());
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// Never opened so by the program: no tables, no record read.
TEST_F(Scaled, AllLoggersSetUpNoLimitsAndReadNoRecord) {
    // Both settings are on, so a hidden button can only be due to the choice of all loggers.
    SetSetting(false, u"Calibrate"_s, 1);
    SetSetting(true, u"ZAV"_s, 1);
    for (float version : {LoggerType::V81, LoggerType::V82, LoggerType::V83}) {
        SCOPED_TRACE(version);
        Open(-2, version);
        EXPECT_TRUE(dialog->Limits().Value.empty());
        EXPECT_EQ(Text(u"lblRange"_s), u"All logger"_s);
        EXPECT_TRUE(Find<QPushButton>(u"cmdCalibrate"_s).isHidden());
        EXPECT_EQ(Find<QCheckBox>(u"chkStartThresholdSwith"_s).checkState(), Qt::Unchecked);
        // Without tables nothing corrects the text, and the lower box stays empty. The record is
        // then the upper text, the tab and nothing after it.
        Find<QLineEdit>(kUpper).setText(u"12"_s);
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "12\t");
    }
}

// The record holds the texts of the boxes joined by a tab, not numbers: a German comma stays a
// comma, and the blanks around 3.0 and 7.0 are cut off. In dip mode the lower text goes first, so
// -480.0 stands before -12.5. The option bits are 8 with the threshold ticked and 0 without it,
// while the limits are written either way.
TEST_F(Scaled, TheStartRecordCarriesTheTextsUpperFirstOrLowerFirstInDipMode) {
    const struct {
        const char* what;
        float version;
        std::vector<double> calValues;
        bool german;
        QString under;
        QString upper;
        bool threshold;
        std::string typeParameters;
        uint8_t optionBits;
    } rows[] = {
        {"8.1", LoggerType::V81, kWorked81, false, u"12.5"_s, u"480.0"_s, true, "480.0\t12.5", 8},
        {"8.1 dip mode", LoggerType::V81, kDip81, false, u"-480.0"_s, u"-12.5"_s, true, "-480.0\t-12.5", 8},
        {"8.1 blanks", LoggerType::V81, kWorked81, false, u" 3.0"_s, u"7.0 "_s, false, "7.0\t3.0", 0},
        {"8.1 German", LoggerType::V81, kWorked81, true, u"12,5"_s, u"480,0"_s, true, "480,0\t12,5", 8},
        {"8.2", LoggerType::V82, kWorked82, false, u"1.0"_s, u"99.0"_s, true, "99.0\t1.0", 8},
        {"8.3 uncalibrated", LoggerType::V83, kUncalibrated, false, u"1.0"_s, u"32767.0"_s, true, "32767.0\t1.0", 8},
        {"8.3 worked example", LoggerType::V83, kWorked83, false, u"-4.0"_s, u"157.8"_s, false, "157.8\t-4.0", 0},
        {"8.3 dip mode", LoggerType::V83, kDip83, false, u"-157.8"_s, u"4.0"_s, true, "-157.8\t4.0", 8},
        {"8.3 German", LoggerType::V83, kUncalibrated, true, u"1,0"_s, u"32767,0"_s, true, "32767,0\t1,0", 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        UseLanguage(row.german);
        Open(AddScaled(row.version, row.calValues), row.version);
        // The texts as the user leaves them, the limits in order whatever is typed first.
        Find<QLineEdit>(kUnder).setText(row.under);
        Find<QLineEdit>(kUpper).setText(row.upper);
        Find<QLineEdit>(kUnder).setText(row.under);
        // AddScaled leaves the threshold ticked, so the rows without it have to clear the box.
        Find<QCheckBox>(u"chkStartThresholdSwith"_s).setCheckState(row.threshold ? Qt::Checked : Qt::Unchecked);
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        EXPECT_EQ(modGlobal.StartSettings.TypeParameters, row.typeParameters);
        EXPECT_EQ(modGlobal.StartSettings.OptionBits, row.optionBits);
    }
}

// Enter is pressed while the box still holds 600, over the bound of 500. The box has to be settled
// before the record is written, or the record would carry 600 instead of 500.0.
TEST_F(Scaled, ExecuteCommitsTheFocusedBox) {
    Open(AddScaled(LoggerType::V81, kWorked81), LoggerType::V81);
    // The box can take the keyboard focus only once its window is active.
    dialog->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Window()));
    QLineEdit& upper = Find<QLineEdit>(kUpper);
    upper.setFocus();
    QTest::keyClick(&upper, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&upper, u"600"_s);
    QTest::keyClick(&upper, Qt::Key_Return);
    EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "500.0\t-125.0");
}

// For 8.1 and 8.3 the Calibrate setting wins over ZAV, and ZAV alone turns the button into
// Reference, which opens the other dialog. For 8.2 ZAV has no effect. Where neither applies, the
// button is off the screen and keeps the Calibration caption.
TEST_F(Scaled, CalibrateOrReferenceByTheSettings) {
    std::vector<QString> opened;
    // The handlers stand in for the real dialogs and note which one was asked for and with what
    // arguments.
    ui::SetOffsetDialogHandler([&](QWidget&, int16_t position) { opened.push_back(u"offset %1"_s.arg(position)); });
    ui::SetCalibrateDialogHandler([&](QWidget&, int16_t position, float version) {
        opened.push_back(u"calibrate %1 %2"_s.arg(position).arg(version));
    });
    const struct {
        float version;
        int32_t calibrate;
        int32_t zav;
        bool onScreen;
        QString caption;
        QString opens;
    } cases[] = {
        {LoggerType::V81, 1, 0, true, u"&Calibration"_s, u"calibrate 0 8.1"_s},
        {LoggerType::V81, 0, 1, true, u"&Reference"_s, u"offset 0"_s},
        {LoggerType::V81, 1, 1, true, u"&Calibration"_s, u"calibrate 0 8.1"_s},
        {LoggerType::V81, 0, 0, false, u"&Calibration"_s, QString()},
        {LoggerType::V83, 1, 0, true, u"&Calibration"_s, u"calibrate 0 8.3"_s},
        {LoggerType::V83, 0, 1, true, u"&Reference"_s, u"offset 0"_s},
        {LoggerType::V83, 0, 0, false, u"&Calibration"_s, QString()},
        {LoggerType::V82, 1, 1, true, u"&Calibration"_s, u"calibrate 0 8.2"_s},
        {LoggerType::V82, 0, 1, false, u"&Calibration"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u"%1 Calibrate %2 ZAV %3"_s.arg(c.version).arg(c.calibrate).arg(c.zav).toStdString());
        // Keeps the new logger at position 0, which the expected texts contain.
        modGlobal.Loggers.clear();
        SetSetting(false, u"Calibrate"_s, c.calibrate);
        SetSetting(true, u"ZAV"_s, c.zav);
        // The 8.1 calibration serves for each version here, as only the button is looked at.
        Open(AddScaled(c.version, kWorked81), c.version);
        QPushButton& button = Find<QPushButton>(u"cmdCalibrate"_s);
        // Two ways of being off the screen count alike: a hidden button, and one that is shown but
        // placed outside the window, as for 8.2.
        const bool onScreen = !button.isHidden() && dialog->Window()->rect().contains(button.geometry());
        EXPECT_EQ(onScreen, c.onScreen);
        EXPECT_EQ(button.text(), c.caption);
        if (c.onScreen) {
            button.click();
            EXPECT_EQ(opened.back(), c.opens);
        }
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
    // The handlers hold a reference to the local list, so they must be taken out before the test
    // returns.
    ui::SetOffsetDialogHandler({});
    ui::SetCalibrateDialogHandler({});
}

// Outside the client area, it still answers its access key.
TEST_F(Scaled, TheHiddenCalibrateButtonOfA82AnswersItsAccessKey) {
    std::vector<float> opened;
    ui::SetCalibrateDialogHandler([&](QWidget&, int16_t, float version) { opened.push_back(version); });
    SetSetting(false, u"Calibrate"_s, 0);
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        Open(AddScaled(LoggerType::V82, kWorked82), LoggerType::V82);
        QPushButton& button = Find<QPushButton>(u"cmdCalibrate"_s);
        // Qt gives no access key to a hidden widget. The button therefore stays visible to Qt and
        // is moved left of the window, where its right edge is below 0.
        EXPECT_TRUE(button.isVisible());
        EXPECT_LT(button.geometry().right(), 0);
        // Shortcuts are delivered in the active window, so the key would be lost without this.
        dialog->Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Window()));
        // The letter comes from the caption of the language, K in German and C in English.
        QTest::keyClick(dialog->Window(), german ? Qt::Key_K : Qt::Key_C, Qt::AltModifier);
        // The access key clicks the button a moment later, as a click it shows.
        const size_t expected = german ? 2 : 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == expected; }, 2000));
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
    // The loop ends in German; the language goes back to English, and the handler goes before the
    // list it refers to.
    UseLanguage(false);
    ui::SetCalibrateDialogHandler({});
}

// With this supply value a stored interval of 5 s becomes 10 s for 8.1 and 8.2, both on opening
// and when set by hand, while 8.3 keeps its 5 s.
TEST_F(Scaled, TheSensorSupplyRaisesTheIntervalOf81And82Only) {
    for (const auto& [version, raised] :
         {std::pair{LoggerType::V81, QTime(0, 0, 10)}, std::pair{LoggerType::V82, QTime(0, 0, 10)},
          std::pair{LoggerType::V83, QTime(0, 0, 5)}}) {
        SCOPED_TRACE(version);
        const int16_t i = AddScaled(version, kUncalibrated);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        // Supply and interval are set before Open, so that the first check sees what the dialog
        // makes of the record.
        r.SensorSupply = 9;
        r.SampleInterval = OleDate::FromSeconds(5);
        Open(i, version);
        QDateTimeEdit& interval = Find<QDateTimeEdit>(u"dtpRangeInterval"_s);
        EXPECT_EQ(interval.time(), raised); // as it opens
        // The way over one minute makes the 5 s a real change for 8.3 too. Its picker already
        // shows 5 s, and Qt signals nothing when the same time is set again.
        interval.setTime(QTime(0, 1));
        interval.setTime(QTime(0, 0, 5));
        EXPECT_EQ(interval.time(), raised);
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

TEST_F(Scaled, TheWindowInBothLanguages) {
    // Brings the Calibration button onto both pages, so the layout is checked with all three
    // buttons in place.
    SetSetting(false, u"Calibrate"_s, 1);
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        const struct {
            float version;
            QString page;
            // The 8.3 page uses dip mode, whose range of -158.8 to 5 puts a long negative number
            // into the lower box.
            std::vector<double> calValues;
        } pages[] = {{LoggerType::V81, u"81"_s, kWorked81}, {LoggerType::V83, u"83"_s, kDip83}};
        for (const auto& p : pages) {
            Open(AddScaled(p.version, p.calValues), p.version);
            ExpectTidyAndKeep(*dialog->Window(), p.page, german, {u"txtUpperLimitingValue udUpperLimitingValue"_s});
            Find<QPushButton>(u"cmdCancel"_s).click();
        }
    }
}

} // namespace
} // namespace start_tests
