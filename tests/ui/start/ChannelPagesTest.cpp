// The pages of the two-channel types offscreen: the channel boxes, what the
// fills show and store, the limits carried out, the end of recording by the
// channels chosen, and the arrangement with the real font in both languages.
#include "StartFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "core/clsRegistry.h"
#include "ui/start/UpDown.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;

const QString kSwitch = u"chkStartThresholdSwith61"_s;
const QString kEnd = u"lblToDateTime"_s;
// Written over the end label, this text shows whether the dialog has computed the end again: a
// recomputation replaces it, so a label that still reads this proves that none ran.
const QString kSentinel = u"not computed"_s;

// Adds to the dialog fixture a two-channel record and lookups by axle letter. A case adds a
// logger, hands its position to Open together with the type version, works the controls and closes
// the dialog before the next pass opens another.
class ChannelPages : public StartDialogTest {
protected:
    // Returns the position that Open takes. Channel set 1 ticks X, 2 ticks Y and 3 both; with 0,
    // no channel reported, the page ticks both as well. Empty calValues stand for a logger whose
    // settings were never read, so the page falls back on its type's own limits.
    int16_t AddTwoChannel(int32_t channelSet, bool thresholdOn = false, std::vector<double> calValues = {}) {
        const int16_t i = AddTemp(u"7A0052"_s);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.ChannelSet = channelSet;
        // The record holds the switch as -1 for on and 0 for off, not as 1 and 0.
        r.StatusFlags[0] = thresholdOn ? -1 : 0;
        r.CalValues = std::move(calValues);
        return i;
    }
    QCheckBox& Box(QChar axle) { return Find<QCheckBox>(u"chkAxle"_s + axle); }
    QLineEdit& Limit(const char* which, QChar axle) {
        // The first arg call fills %1 and the second %2, so "Under" and X give
        // txtUnderLimitingValue61X.
        return Find<QLineEdit>(u"txt%1LimitingValue61%2"_s.arg(QString::fromLatin1(which)).arg(axle));
    }
    // The row's boxes, arrows and labels enabled alike; whether they are.
    bool RowEnabled(QChar axle) {
        // The axle label sets the state that the six other controls must share. A row enabled in
        // part therefore fails here, whichever value the caller expects.
        const bool enabled = Find<QLabel>(u"lblAxle"_s + axle).isEnabled();
        for (const char* part : {"txtUpper", "udUpper", "lblUpper", "txtUnder", "udUnder", "lblUnder"})
            EXPECT_EQ(Find<QWidget>(QString::fromLatin1(part) + u"LimitingValue61"_s + axle).isEnabled(),
                      enabled)
                << part << ' ' << axle.toLatin1();
        return enabled;
    }
    QLabel& End() { return Find<QLabel>(kEnd); }
    // Writes the value under the registry base in the global state, so it has to run before the
    // dialog that should see it is opened. ASSERT_TRUE needs a void function and leaves just this
    // helper, not the calling test.
    void SetCalibrate(int32_t value) {
        bool success = false;
        clsRegistry().SetRegDWord(RegistryRoot::CurrentUser, modGlobal.RegistryBase, u"Calibrate"_s, success,
                                  value);
        ASSERT_TRUE(success);
    }
    // Keyboard focus needs an active window; without this wait a later setFocus may not take
    // effect, and the limit box would not lose the focus as it does for a user.
    void Activate() {
        dialog->Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->Window()));
    }
};

// The nested handling of the other box is watched from a slot connected
// after the dialog's own: it sees the end already recomputed and the own row
// not yet greyed; the end is then computed once more.
TEST_F(ChannelPages, UntickingTheOnlyTickedBoxTicksTheOtherWhoseHandlingRunsFirst) {
    // Six passes: either box as the ticked one, each with the switch unticked, ticked and greyed.
    // The row states expected below follow from the switch, the end of recording does not.
    for (QChar own : {u'X', u'Y'})
        for (Qt::CheckState threshold : {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked}) {
            SCOPED_TRACE(testing::Message() << "own " << own.toLatin1() << ", switch " << threshold);
            const QChar other = own == u'X' ? u'Y' : u'X';
            // Emptying the list first leaves the record added next as the sole logger, so nothing
            // from the pass before can colour this one.
            modGlobal.Loggers.clear();
            Open(AddTwoChannel(own == u'X' ? 1 : 2), LoggerType::V52);
            ASSERT_EQ(Box(other).checkState(), Qt::Unchecked);
            Find<QCheckBox>(kSwitch).setCheckState(threshold);
            const bool rowsOn = threshold != Qt::Unchecked; // a greyed switch counts as ticked
            ASSERT_EQ(RowEnabled(own), rowsOn);
            // With equal channel sizes the end is the same for X alone as for Y alone, so this
            // text serves as the expected value for both computations below.
            const QString oneChannelEnd = End().text();
            End().setText(kSentinel);
            // Stays empty if the slot never runs. An empty optional equals neither true nor false,
            // so the comparison below then fails instead of passing by chance.
            std::optional<bool> ownRowWhileNested;
            QString endWhileNested;
            // Qt calls slots in the order they were connected, so the dialog's handling of the
            // other box is complete when this one runs. The window as context ends the connection
            // with it, which matters because the lambda refers to variables of this pass.
            QObject::connect(&Box(other), &QCheckBox::stateChanged, dialog->Window(), [&] {
                ownRowWhileNested = RowEnabled(own);
                endWhileNested = End().text();
                // Put back inside the slot, the marker separates the two computations: the end
                // found after the click can only come from the one that follows the nested
                // handling.
                End().setText(kSentinel);
            });
            // One click sets off the whole chain: the own box loses its tick, the dialog ticks the
            // other, that box's slots run to their end, and then the own handling resumes, greys
            // its row and computes the end again.
            Box(own).click();
            EXPECT_EQ(Box(own).checkState(), Qt::Unchecked);
            EXPECT_EQ(Box(other).checkState(), Qt::Checked);
            EXPECT_EQ(ownRowWhileNested, rowsOn);
            EXPECT_EQ(endWhileNested, oneChannelEnd);
            EXPECT_EQ(End().text(), oneChannelEnd);
            EXPECT_FALSE(RowEnabled(own));
            EXPECT_EQ(RowEnabled(other), rowsOn);
            Find<QPushButton>(u"cmdCancel"_s).click();
        }
}

TEST_F(ChannelPages, TheSwitchEnablesTheTickedRowsAndRecomputesNothing) {
    // Both channels start ticked and the switch off. Unticking Y leaves X as the one row the
    // switch may enable, and the marker set afterwards is not disturbed by that click.
    Open(AddTwoChannel(3), LoggerType::V52);
    Box(u'Y').click();
    ASSERT_FALSE(RowEnabled(u'X'));
    End().setText(kSentinel);
    Find<QCheckBox>(kSwitch).click();
    EXPECT_TRUE(RowEnabled(u'X'));
    EXPECT_FALSE(RowEnabled(u'Y'));
    EXPECT_EQ(End().text(), kSentinel);
    Find<QCheckBox>(kSwitch).click();
    EXPECT_FALSE(RowEnabled(u'X'));
}

TEST_F(ChannelPages, OneLoggerOfType62ShowsItsChannelsButTheyCannotBeChanged) {
    const struct {
        float version;
        bool one;
        bool changeable;
    } cases[] = {
        {LoggerType::V62, true, false}, {LoggerType::V62, false, true}, {LoggerType::V61, true, true},
        {LoggerType::V52, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << (c.one ? " one" : " all"));
        modGlobal.Loggers.clear();
        // Position -2 opens the page for all loggers. No record is added in that case, so the list
        // is empty and both boxes start ticked, while channel set 1 leaves Y unticked.
        Open(c.one ? AddTwoChannel(1) : -2, c.version);
        EXPECT_EQ(Box(u'X').isEnabled(), c.changeable);
        EXPECT_EQ(Box(u'Y').isEnabled(), c.changeable);
        EXPECT_EQ(Box(u'Y').checkState(), c.one ? Qt::Unchecked : Qt::Checked);
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// Each row goes from a logger's record to what the boxes show, what the limit table keeps and what
// is left in the record. The last two can differ: with 5.2 a Y upper limit of 83 is kept as 80
// while the record still says 83, yet an X upper limit of 120 becomes 99 in both.
TEST_F(ChannelPages, TheFillsOfTypeRecordAndMode) {
    const struct {
        const char* what;
        float version;
        bool german;
        bool one;
        int32_t channelSet;
        bool thresholdOn;
        std::vector<double> calValues;
        QString texts; // X lower, X upper, Y lower, Y upper
        std::vector<double> values;
        std::vector<double> recordAfter;
        QString ticked; // the channel boxes ticked
    } cases[] = {
        {"5.1 whatever the logger holds", LoggerType::V51, false, true, 1, true, {45, 75, 18, 28},
         u"20.0 30.0 20.0 30.0"_s, {20, 30, 20, 30}, {45, 75, 18, 28}, u"X"_s},
        {"5.1 all, German", LoggerType::V51, true, false, 0, false, {}, u"20,0 30,0 20,0 30,0"_s,
         {20, 30, 20, 30}, {}, u"XY"_s},
        {"5.2 all", LoggerType::V52, false, false, 0, false, {}, u"40.0 70.0 20.0 30.0"_s, {40, 70, 20, 30},
         {}, u"XY"_s},
        {"5.2 X upper 120", LoggerType::V52, false, true, 3, true, {40, 120, 20, 30},
         u"40.0 99.0 20.0 30.0"_s, {40, 99, 20, 30}, {40, 99, 20, 30}, u"XY"_s},
        {"5.2 Y upper 83", LoggerType::V52, false, true, 2, false, {40, 70, 20, 83}, u"40.0 70.0 20.0 80.0"_s,
         {40, 70, 20, 80}, {40, 70, 20, 83}, u"Y"_s},
        {"5.3 X lower 45.27", LoggerType::V53, false, true, 3, false, {45.27, 70, 20, 30},
         u"45.3 70.0 20.0 30.0"_s, {45.3, 70, 20, 30}, {45.27, 70, 20, 30}, u"XY"_s},
        {"5.2 settings never read", LoggerType::V52, false, true, 3, false, {}, u"40.0 70.0 20.0 30.0"_s,
         {40, 70, 20, 30}, {}, u"XY"_s},
        {"5.2 no channel reported", LoggerType::V52, false, true, 0, false, {40, 70, 20, 30},
         u"40.0 70.0 20.0 30.0"_s, {40, 70, 20, 30}, {40, 70, 20, 30}, u"XY"_s},
        {"6.1 never from the logger", LoggerType::V61, false, true, 2, true, {0, 10, -20, 50},
         u"-5.0 5.0 -5.0 5.0"_s, {-5, 5, -5, 5}, {0, 10, -20, 50}, u"Y"_s},
        {"6.2 X upper 30", LoggerType::V62, false, true, 3, true, {0, 30, -40, 65}, u"0.0 27.0 -40.0 65.0"_s,
         {0, 27, -40, 65}, {0, 30, -40, 65}, u"XY"_s},
        {"6.2 X upper -5, German", LoggerType::V62, true, true, 1, false, {0, -5, -20, 50},
         u"0,0 18,0 -20,0 50,0"_s, {0, 18, -20, 50}, {0, -5, -20, 50}, u"X"_s},
        {"6.2 all", LoggerType::V62, false, false, 0, false, {}, u"0.0 18.0 -40.0 65.0"_s, {0, 18, -40, 65},
         {}, u"XY"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseLanguage(c.german);
        modGlobal.Loggers.clear();
        // The record is added for the rows that open all loggers too, so that the check of
        // CalValues also covers them.
        const int16_t i = AddTwoChannel(c.channelSet, c.thresholdOn, c.calValues);
        Open(c.one ? i : -2, c.version);
        // Lower before upper, the order of the limit table and of CalValues; the start record
        // sends the upper limit first.
        const QStringList texts{Limit("Under", u'X').text(), Limit("Upper", u'X').text(),
                                Limit("Under", u'Y').text(), Limit("Upper", u'Y').text()};
        EXPECT_EQ(texts.join(u' '), c.texts);
        EXPECT_EQ(dialog->Limits().Value, c.values);
        EXPECT_EQ(modGlobal.Loggers.at(static_cast<size_t>(i)).CalValues, c.recordAfter);
        const bool x = c.ticked.contains(u'X');
        const bool y = c.ticked.contains(u'Y');
        EXPECT_EQ(Box(u'X').checkState(), x ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(Box(u'Y').checkState(), y ? Qt::Checked : Qt::Unchecked);
        // A logger's own switch counts when it is opened alone; opened for all, the page starts
        // with the switch off whatever the record holds. A row is then enabled when both its
        // channel and the switch are ticked.
        const bool thresholdOn = c.one && c.thresholdOn;
        EXPECT_EQ(Find<QCheckBox>(kSwitch).checkState(), thresholdOn ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(RowEnabled(u'X'), x && thresholdOn);
        EXPECT_EQ(RowEnabled(u'Y'), y && thresholdOn);
        // Type 6.2 keeps its X lower limit at 0 and hides the three controls for it, although the
        // table still has its entry. isHidden asks for the control's own state, so it does not
        // depend on whether its parents are on screen.
        const bool xLowerShown = c.version != LoggerType::V62;
        for (const QString& control :
             {u"lblUnderLimitingValue61X"_s, u"txtUnderLimitingValue61X"_s, u"udUnderLimitingValue61X"_s})
            EXPECT_EQ(!Find<QWidget>(control).isHidden(), xLowerShown) << control.toStdString();
        EXPECT_EQ(!Find<QCheckBox>(u"chkWrap_a_Round"_s).isHidden(), c.version == LoggerType::V53);
        EXPECT_TRUE(Find<QLabel>(u"lblWarning"_s).text().isEmpty());
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

TEST_F(ChannelPages, TheTextsOfTheTypes) {
    const struct {
        float version;
        QString type;
        QString range;
        QString boxes; // X, Y
        QString rows;
        QString threshold;
    } cases[] = {
        {LoggerType::V51, u"RAVUN"_s, u"2% to 99%, -20°C to +80°C  (Flat: 0 °C to +60 °C)"_s,
         u"Humidity Temperature"_s, u"Humidity: Temperature:"_s, u"&Account for"_s},
        {LoggerType::V53, u"RAVUN"_s, u"2% to 99%, -20°C to +80°C  (Flat: 0 °C to +60 °C)"_s,
         u"Humidity Temperature"_s, u"Humidity: Temperature:"_s, u"Account for"_s},
        {LoggerType::V61, u"BRIND°"_s, u"1 g  to 27 g"_s, u"Temperature Acceleration"_s,
         u"Temperature Acceleration"_s, u"&Account for"_s},
        {LoggerType::V62, u"BRIND°"_s, u"1 g  to 27 g"_s, u"Temperature Acceleration"_s,
         u"Acceleration Temperature"_s, u"&Account for"_s},
    };
    // With the registry value set throughout, the calibration button depends on the page alone: it
    // is shown for one logger of type 6.1 or 6.2, and not when all loggers are opened.
    SetCalibrate(1);
    for (const auto& c : cases)
        for (bool one : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.version << (one ? " one" : " all"));
            modGlobal.Loggers.clear();
            Open(one ? AddTwoChannel(3) : -2, c.version);
            const bool position = c.version == LoggerType::V61 || c.version == LoggerType::V62;
            EXPECT_EQ(!Find<QPushButton>(u"cmdCalibrate"_s).isHidden(), one && position);
            EXPECT_EQ(Find<QLabel>(u"lblType"_s).text(), c.type);
            EXPECT_EQ(Find<QLabel>(u"lblRange"_s).text(), c.range);
            EXPECT_EQ(Box(u'X').text() + u' ' + Box(u'Y').text(), c.boxes);
            EXPECT_EQ(Find<QLabel>(u"lblAxleX"_s).text() + u' ' + Find<QLabel>(u"lblAxleY"_s).text(), c.rows);
            EXPECT_EQ(Find<QCheckBox>(kSwitch).text(), c.threshold);
            EXPECT_EQ(Find<QGroupBox>(u"fraStartThreshold61"_s).title(), u"Threshold"_s);
            EXPECT_TRUE(Find<QGroupBox>(u"fraAxleSwith"_s).title().isEmpty());
            // The real font: no caption of the boxes is cut.
            for (const QString& name : {u"chkAxleX"_s, u"chkAxleY"_s, kSwitch})
                EXPECT_GE(Find<QCheckBox>(name).width(), Find<QCheckBox>(name).sizeHint().width())
                    << name.toStdString();
            Find<QPushButton>(u"cmdCancel"_s).click();
        }
}

TEST_F(ChannelPages, TheRingMemoryBoxOfType53ChangesNothingInTheStartRecord) {
    std::vector<std::pair<std::string, uint8_t>> sent;
    for (bool ringMemory : {false, true}) {
        modGlobal.Loggers.clear();
        Open(AddTwoChannel(3, true, {45, 75, 18, 28}), LoggerType::V53);
        Find<QCheckBox>(u"chkWrap_a_Round"_s).setChecked(ringMemory);
        Find<QPushButton>(u"cmdCarryOut"_s).click();
        // Taken right after the click, before the next pass overwrites the global start settings,
        // so that the two records can be compared whole.
        sent.emplace_back(modGlobal.StartSettings.TypeParameters, modGlobal.StartSettings.OptionBits);
    }
    // The limits 45, 75, 18, 28 go out with the upper one first in each pair: 75, 45, 28, 18. The
    // 8 is the threshold switch; neither channel is off, so nothing is added to it.
    EXPECT_EQ(sent[0], (std::pair<std::string, uint8_t>{"75\t45\t28\t18", 8}));
    EXPECT_EQ(sent[1], sent[0]);
}

// 45.27 typed over the X lower limit, carried out with Enter while the box
// has the focus, and with a click: both send what the box then shows.
TEST_F(ChannelPages, ATypedLimitIsSentAsShownByEnterAndByAClick) {
    for (bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "click");
        modGlobal.Loggers.clear();
        Open(AddTwoChannel(3, true, {40, 70, 20, 30}), LoggerType::V52);
        Activate();
        QLineEdit& lower = Limit("Under", u'X');
        lower.setFocus();
        // Selecting everything first makes the typed digits replace the old limit instead of being
        // inserted into it.
        QTest::keyClick(&lower, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&lower, u"45.27"_s);
        // While the box is being edited the table holds the number as typed. Rounding to the shown
        // tenth comes when the limit is carried out, which turns 45.27 into the 45.3 expected
        // below.
        ASSERT_EQ(dialog->Limits().Value, (std::vector<double>{45.27, 70, 20, 30}));
        if (enter)
            QTest::keyClick(&lower, Qt::Key_Return);
        else
            QTest::mouseClick(&Find<QPushButton>(u"cmdCarryOut"_s), Qt::LeftButton);
        // The dialog may close after the key or click has returned, so events are processed until
        // its window is gone; if that does not happen in time, the case fails here.
        ASSERT_TRUE(QTest::qWaitFor([this] { return dialog->Window() == nullptr; }));
        EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "70\t45.3\t30\t20");
        EXPECT_EQ(modGlobal.StartSettings.OptionBits, 8);
    }
}

// 64 kB from byte 33 on: 65,504 bytes; samples every 7 s.
TEST_F(ChannelPages, TheEndOfRecordingCountsTheBytesOfTheChannelsChosen) {
    // The first sample falls on the start, so n samples span n - 1 intervals. With 4 bytes a
    // sample, 65,504 / 4 = 16,376 samples give 16,375 intervals of 7 s. For 6 bytes the division
    // keeps its fraction: 10,917.33 - 1 = 10,916.33, times 7 is 76,414.33, cut to 76,414 s.
    const struct {
        float version;
        qint64 both; // seconds from the start
        qint64 xOnly;
        qint64 yOnly;
    } cases[] = {
        {LoggerType::V51, 32751 * 7, 65503 * 7, 65503 * 7}, // 2 or 1 bytes
        {LoggerType::V52, 16375 * 7, 32751 * 7, 32751 * 7}, // 4 or 2
        {LoggerType::V53, 16375 * 7, 32751 * 7, 32751 * 7},
        {LoggerType::V62, 16375 * 7, 32751 * 7, 32751 * 7},
        {LoggerType::V61, 76414, 16375 * 7, 16375 * 7}, // 6 or 4: 10,916.33 x 7
    };
    for (const auto& c : cases)
        for (QChar untick : {u'Y', u'X'}) {
            SCOPED_TRACE(testing::Message() << c.version << " without " << untick.toLatin1());
            modGlobal.Loggers.clear();
            const int16_t i = AddTwoChannel(3);
            modGlobal.Loggers.at(static_cast<size_t>(i)).SampleInterval = OleDate::FromSeconds(7);
            Open(i, c.version);
            Box(untick).setEnabled(true); // one 6.2 logger's boxes are locked
            const QDateTime start = Find<QDateTimeEdit>(u"dtpFrom"_s).dateTime();
            const auto recorded = [&] {
                // An end text that does not parse gives an invalid date, for which secsTo returns
                // 0. As no expected value is 0, a changed format shows up as a failure.
                return start.secsTo(QDateTime::fromString(End().text(), u"dd/MM/yyyy HH:mm:ss"_s));
            };
            EXPECT_EQ(recorded(), c.both);
            Box(untick).click();
            // Unticking Y leaves X recording alone, and the other way round, so the expected
            // column is that of the channel not clicked.
            EXPECT_EQ(recorded(), untick == u'Y' ? c.xOnly : c.yOnly);
            Find<QPushButton>(u"cmdCancel"_s).click();
        }
}

} // namespace
} // namespace start_tests
