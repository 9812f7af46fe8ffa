/*
 * Drives the setup view's value fields as a user would: the zoom of a logger family, the three
 * threshold lines and the edit mode that guards both. Each of the two edits has one button that
 * opens it and, clicked again, confirms it, so the usual sequence is click, type, confirm, and
 * then a look at the field, at modGlobal and at the message boxes. The fixture activates the
 * window so that focus works, reads the legend through Qt's meta-object calls and follows the
 * graph through a log of its calls. Start values and the locale are set before the window is
 * loaded, so that it comes up with them.
 */
#include "tests/ui/main/MainFixture.h"

#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <variant>

namespace main_tests {
namespace {

using platform::MsgBoxResult::No;

// Adds what value tests need to the main window fixture: a window with real focus, input by single
// keys, and a reading position in the graph's log.
class SetupValues : public MainWindowTest {
public:
    // Loads with the data views' handler of the threshold boxes drawing the lines.
    void LoadWithLines() {
        Make();
        Window().Show();
        Window().activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks and the tests that leave a field depend on this wait. A failed ASSERT
        // returns from this helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        Window().FrameEnabled(2);
    }
    QLineEdit& Field(const char* name) { return Find<QLineEdit>(QString::fromLatin1(name)); }
    // The legend's method is found by its name at run time, so the string must match letter for
    // letter, "Treshold" included, and the argument type must be int16_t. A mismatch still
    // compiles: the call fails, the text stays empty and only the comparison in the test shows it.
    QString LegendLine(int16_t line) {
        QString text;
        QMetaObject::invokeMethod(&Find(QStringLiteral("lglLogger")), "TresholdLineValue",
                                  Q_RETURN_ARG(QString, text), Q_ARG(int16_t, line));
        return text;
    }
    void SetLegendBox(int16_t line, bool ticked) {
        // Found by name as in LegendLine. A mismatch leaves the box as it was, which would show
        // only later, when a line expected to be unticked is drawn.
        QMetaObject::invokeMethod(&Find(QStringLiteral("lglLogger")), "setTresholdCheck",
                                  Q_ARG(int16_t, line), Q_ARG(bool, ticked));
    }
    // The graph's threshold calls since the last look.
    std::vector<std::pair<QString, QVariant>> LineCalls() {
        std::vector<std::pair<QString, QVariant>> calls;
        // Reading consumes. The scan starts at seen and then moves seen to the end of the log, so
        // a call is reported once at most; other graph calls are skipped but count as read. With 5
        // entries and seen at 2, entries 2 to 4 are scanned and the next look starts at 5.
        for (size_t i = seen; i < graphLog.size(); ++i)
            if (graphLog[i].member == QStringLiteral("AddTreshold") ||
                graphLog[i].member == QStringLiteral("removeSet"))
                calls.emplace_back(graphLog[i].member, graphLog[i].value);
        seen = graphLog.size();
        return calls;
    }
    // Types into the focused field as a user does, replacing its text.
    void Retype(QLineEdit& field, const QString& text) {
        // The text goes in key by key, so the field can refuse a single character, which setText
        // would not exercise. With everything selected, the first accepted key replaces the old
        // text.
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // Index of the first graphLog entry that LineCalls has not looked at yet.
    size_t seen = 0;
};

// A zoom is kept as typed or refused with a word, never changed into another
// number in silence.
TEST_F(SetupValues, AConfirmedZoomIsKeptAsTypedOrRefusedWithAWord) {
    LoadWithLines();
    QLineEdit& zoom = Field("txtScaleValue");
    const QString onlyNumbers = QStringLiteral("Please input only numbers!");
    const QString range = QStringLiteral("Please input a number from 1 to 100!");
    // The rows run in turn on one window, so each starts from what the row before left: the three
    // refused ones at the top must leave the loaded 80 alone, and 007 then stores 7. For 0099 the
    // three-character limit cuts the text to 009 before it is read, so 9 is stored while the field
    // goes on showing 009.
    const struct {
        QString typed;
        int32_t stored; // 0: refused, the stored value stays
        QString shown;
        QString message;
    } cases[] = {
        {QStringLiteral("150"), 0, QStringLiteral("150"), range},
        {QStringLiteral("0"), 0, QStringLiteral("0"), range},
        {QStringLiteral("2.5"), 0, QStringLiteral("2.5"), onlyNumbers},
        {QStringLiteral("007"), 7, QStringLiteral("007"), {}},
        {QStringLiteral("100"), 100, QStringLiteral("100"), {}},
        {QStringLiteral("1"), 1, QStringLiteral("1"), {}},
        {QStringLiteral("0099"), 9, QStringLiteral("009"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int32_t before = modGlobal.ZoomTable[0].Zoom;
        const size_t messages = boxes.Shown().size();
        // The first click opens the edit; the second one, after the paste, confirms it.
        Click(QStringLiteral("cmdScaleValueOk"));
        ASSERT_TRUE(zoom.isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), &zoom);
        // Pasted: cut to three characters, not filtered.
        zoom.selectAll();
        zoom.insert(c.typed);
        Click(QStringLiteral("cmdScaleValueOk"));
        EXPECT_EQ(zoom.text(), c.shown);
        if (c.stored == 0) {
            // An ASSERT, because back() on an empty list would be undefined.
            ASSERT_EQ(boxes.Shown().size(), messages + 1);
            EXPECT_EQ(boxes.Shown().back().text, c.message);
            EXPECT_EQ(boxes.Shown().back().style, 48);
            EXPECT_EQ(modGlobal.ZoomTable[0].Zoom, before);
            EXPECT_TRUE(zoom.isEnabled()) << "the edit stays open";
            EXPECT_EQ(QApplication::focusWidget(), &zoom);
            // A refusal leaves the edit open. Without this cancel the next row's first click would
            // confirm instead of opening.
            Click(QStringLiteral("cmdScaleValueCancel"));
        } else {
            EXPECT_EQ(boxes.Shown().size(), messages);
            EXPECT_EQ(modGlobal.ZoomTable[0].Zoom, c.stored);
        }
        EXPECT_FALSE(zoom.isEnabled());
    }
}

// An emptied field counts as no number and not as 0: it brings the numbers-only message instead of
// the range message. The button keeps its confirm caption, which shows that the edit is still
// running, and the stored 80 stays.
TEST_F(SetupValues, AZoomFieldWithoutANumberIsRefusedAndStaysOpen) {
    LoadWithLines();
    QLineEdit& zoom = Field("txtScaleValue");
    Click(QStringLiteral("cmdScaleValueOk"));
    zoom.clear();
    Click(QStringLiteral("cmdScaleValueOk"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Please input only numbers!"));
    EXPECT_EQ(boxes.Shown()[0].style, 48);
    EXPECT_TRUE(zoom.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &zoom);
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdScaleValueOk")).text(), QStringLiteral("Conf&irm"));
    EXPECT_EQ(modGlobal.ZoomTable[0].Zoom, 80);
}

TEST_F(SetupValues, TheZoomFieldTakesDigitsOnlyAndEnterConfirms) {
    LoadWithLines();
    QLineEdit& zoom = Field("txtScaleValue");
    Click(QStringLiteral("cmdScaleValueOk"));
    EXPECT_EQ(zoom.selectedText(), QStringLiteral("80")) << "typing replaces the value";
    // Letters, the minus and the point are dropped one by one, so 4a-5.6 leaves 456. That is above
    // 100 and still accepted here, because the range is checked on confirming and not on typing.
    QTest::keyClicks(&zoom, QStringLiteral("4a-5.6"));
    EXPECT_EQ(zoom.text(), QStringLiteral("456"));
    // Backspace has no effect in this field, but Delete has: pressed at the start it takes away
    // the 4 and leaves 56.
    QTest::keyClick(&zoom, Qt::Key_Backspace);
    EXPECT_EQ(zoom.text(), QStringLiteral("456"));
    QTest::keyClick(&zoom, Qt::Key_Home);
    QTest::keyClick(&zoom, Qt::Key_Delete);
    EXPECT_EQ(zoom.text(), QStringLiteral("56"));
    QTest::keyClick(&zoom, Qt::Key_Return);
    EXPECT_EQ(modGlobal.ZoomTable[0].Zoom, 56);
    EXPECT_FALSE(zoom.isEnabled());
}

// Two labels differ only in case, so the family must be matched with regard to case: VOLT has to
// give 33 and not the 44 of Volt. A zoom is held twice, in the family's table entry and in its
// logger records, and a confirm must change both for that family alone.
TEST_F(SetupValues, AFamilyIsFoundByItsLabelAndItsRecordsTakeTheNewZoom) {
    modGlobal.ZoomTable[5].Zoom = 33; // "VOLT"
    modGlobal.ZoomTable[6].Zoom = 44; // "Volt"
    const int16_t temp = AddLogger(QStringLiteral("1"));
    const int16_t temp01 = AddLogger(QStringLiteral("2"));
    const int16_t volt = AddLogger(QStringLiteral("3"));
    modGlobal.Loggers[static_cast<size_t>(temp)].LoggerVersion = LoggerType::V15;
    modGlobal.Loggers[static_cast<size_t>(temp01)].LoggerVersion = LoggerType::V41;
    modGlobal.Loggers[static_cast<size_t>(volt)].LoggerVersion = LoggerType::V80;
    // All records start at the same 80, so a record changed by mistake stands out: only the V15
    // one may go to 50.
    for (LoggerRecord& record : modGlobal.Loggers)
        record.ZoomPercent = 80;
    LoadWithLines();
    QComboBox& types = Find<QComboBox>(QStringLiteral("cboLoggerType"));
    EXPECT_EQ(Field("txtScaleValue").text(), QStringLiteral("80"));
    // A setCurrentIndex call emits currentIndexChanged but not activated, so the zoom field has to
    // follow the index change itself.
    types.setCurrentIndex(types.findText(QStringLiteral("VOLT")));
    EXPECT_EQ(Field("txtScaleValue").text(), QStringLiteral("33"));

    types.setCurrentIndex(types.findText(QStringLiteral("TEMP")));
    Click(QStringLiteral("cmdScaleValueOk"));
    Field("txtScaleValue").setText(QStringLiteral("50"));
    Click(QStringLiteral("cmdScaleValueOk"));
    EXPECT_EQ(modGlobal.Loggers[static_cast<size_t>(temp)].ZoomPercent, 50);
    EXPECT_EQ(modGlobal.Loggers[static_cast<size_t>(temp01)].ZoomPercent, 80);
    EXPECT_EQ(modGlobal.Loggers[static_cast<size_t>(volt)].ZoomPercent, 80);

    // Cancel shows the stored value again.
    Click(QStringLiteral("cmdScaleValueOk"));
    // 9 would be a valid zoom, so only the cancel keeps it out of the table. What comes back is
    // the 50 confirmed above, not the 80 from the start.
    Field("txtScaleValue").setText(QStringLiteral("9"));
    Click(QStringLiteral("cmdScaleValueCancel"));
    EXPECT_EQ(Field("txtScaleValue").text(), QStringLiteral("50"));
    EXPECT_EQ(modGlobal.ZoomTable[0].Zoom, 50);
    EXPECT_EQ(QApplication::focusWidget(), &Find(QStringLiteral("cmdScaleValueOk")));
}

// The stored lines are 30, 20 and 10. A value that would pass its neighbour is set 0.01 short of
// it: a maximum of 15 becomes 20.01, a middle of 40 becomes 29.99, a middle of 5 becomes 10.01 and
// a minimum of 25 becomes 19.99. A maximum of 35 is in order and stays as typed.
TEST_F(SetupValues, LeavingAThresholdFieldKeepsTheLinesInOrder) {
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleService::Pin(locale);
        const QString sep = locale.decimalPoint();
        const struct {
            const char* field;
            QString typed;
            QString shown;
        } cases[] = {
            {"txtMax", QStringLiteral("15"), QStringLiteral("20") + sep + QStringLiteral("01")},
            {"txtMiddle", QStringLiteral("40"), QStringLiteral("29") + sep + QStringLiteral("99")},
            {"txtMiddle", QStringLiteral("5"), QStringLiteral("10") + sep + QStringLiteral("01")},
            {"txtMin", QStringLiteral("25"), QStringLiteral("19") + sep + QStringLiteral("99")},
            {"txtMax", QStringLiteral("35"), QStringLiteral("35")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.field);
            // Each row gets a new window and none confirms, so the limits are still 30, 20 and 10
            // for the next row. If leaving a field stored its value, the maximum of 20.01 from the
            // first row would turn the middle's 40 into 20.00 instead of 29.99.
            modGlobal.Threshold.Visible = true;
            LoadWithLines();
            Click(QStringLiteral("cmdTresholdOk"));
            Retype(Field(c.field), c.typed);
            // The correction comes when the focus leaves, so the target must be another field:
            // txtMin as a rule, txtMax when txtMin itself is under test.
            Find(QStringLiteral("txtMin") == QLatin1String(c.field) ? QStringLiteral("txtMax")
                                                                    : QStringLiteral("txtMin"))
                .setFocus();
            EXPECT_EQ(Field(c.field).text(), c.shown);
            window.reset();
        }
    }
}

TEST_F(SetupValues, AThresholdFieldSetToNoNumberShowsItsLastValueAtOnce) {
    LocaleService::Pin(QLocale(QLocale::German, QLocale::Germany));
    modGlobal.Threshold.Visible = true;
    LoadWithLines();
    Click(QStringLiteral("cmdTresholdOk"));
    QLineEdit& max = Field("txtMax");
    QLineEdit& middle = Field("txtMiddle");
    QLineEdit& min = Field("txtMin");
    for (const QString& text : {QStringLiteral("x"), QStringLiteral("1x"), QStringLiteral("2,5,0")}) {
        // The text is set from code and the loop moves no focus, so the old value has to return on
        // the text change itself. In German 2,5,0 holds two decimal signs and is no number. Only
        // the minimum comes back with two decimals.
        max.setText(text);
        EXPECT_EQ(max.text(), QStringLiteral("30"));
        middle.setText(text);
        EXPECT_EQ(middle.text(), QStringLiteral("20"));
        min.setText(text);
        EXPECT_EQ(min.text(), QStringLiteral("10,00"));
    }
}

// What is typed stays as typed, or the key is refused and the text stays as
// it was: the field never turns into a number that was not typed. The other
// convention's decimal sign counts as this one's. An emptied field stays empty
// while typing goes on and shows its last value on leaving.
TEST_F(SetupValues, TypingIntoAThresholdFieldKeepsWhatWasTypedOrRefusesTheKey) {
    // An entry of keys is either text, sent character by character, or one special key. In -4x.5
    // the x is refused, which gives -4.5 and, on leaving, -4.50. In 1.2.3 the second point is
    // refused and the 3 still goes in, which gives 1.23. The maximum is left as typed, 21.5, while
    // the middle and the minimum are filled up to two decimals.
    const struct {
        QLocale locale;
        const char* field;
        std::vector<std::variant<QString, Qt::Key>> keys;
        QString typed; // the text after the keys
        QString left;  // the text after leaving the field
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMiddle",
         {QStringLiteral("15,5")},
         QStringLiteral("15.5"),
         QStringLiteral("15.50")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMax",
         {QStringLiteral("21.5")},
         QStringLiteral("21.5"),
         QStringLiteral("21.5")},
        {QLocale(QLocale::German, QLocale::Germany),
         "txtMiddle",
         {QStringLiteral("15,5")},
         QStringLiteral("15,5"),
         QStringLiteral("15,50")},
        {QLocale(QLocale::German, QLocale::Germany),
         "txtMiddle",
         {QStringLiteral("15.5")},
         QStringLiteral("15,5"),
         QStringLiteral("15,50")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMax",
         {Qt::Key_Backspace},
         QString(),
         QStringLiteral("30")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMax",
         {Qt::Key_Backspace, QStringLiteral("25")},
         QStringLiteral("25"),
         QStringLiteral("25")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMin",
         {QStringLiteral("-")},
         QStringLiteral("-"),
         QStringLiteral("10.00")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMin",
         {QStringLiteral("-4x.5")},
         QStringLiteral("-4.5"),
         QStringLiteral("-4.50")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "txtMin",
         {QStringLiteral("1.2.3")},
         QStringLiteral("1.23"),
         QStringLiteral("1.23")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.field + " " + c.typed.toStdString());
        LocaleService::Pin(c.locale);
        modGlobal.Threshold.Visible = true;
        LoadWithLines();
        Click(QStringLiteral("cmdTresholdOk"));
        QLineEdit& field = Field(c.field);
        field.setFocus();
        // With the whole text selected, one Backspace empties the field. Unlike in the zoom field,
        // that key works here.
        field.selectAll();
        for (const auto& key : c.keys) {
            if (const auto* text = std::get_if<QString>(&key))
                QTest::keyClicks(&field, *text);
            else
                QTest::keyClick(&field, std::get<Qt::Key>(key));
        }
        // Checked before the focus moves, because leaving may rewrite the text: a lone minus may
        // stand while typing but turns back into 10.00.
        EXPECT_EQ(field.text(), c.typed);
        Find(QStringLiteral("txtMin") == QLatin1String(c.field) ? QStringLiteral("txtMax")
                                                                : QStringLiteral("txtMin"))
            .setFocus();
        EXPECT_EQ(field.text(), c.left);
        // Threshold fields correct in silence; the message boxes belong to the zoom field.
        EXPECT_TRUE(boxes.Shown().empty());
        window.reset();
    }
}

TEST_F(SetupValues, ConfirmingRedrawsExactlyTheTickedLinesAtTheirNewValues) {
    modGlobal.Threshold.Visible = true;
    LoadWithLines();
    EXPECT_EQ(LegendLine(1), QStringLiteral("Max 30.00"));
    EXPECT_EQ(LegendLine(2), QStringLiteral("Set value 20.00"));
    EXPECT_EQ(LegendLine(3), QStringLiteral("Min 10.00"));
    EXPECT_EQ(LineCalls(),
              (std::vector<std::pair<QString, QVariant>>{{QStringLiteral("AddTreshold"), 30.0},
                                                         {QStringLiteral("AddTreshold"), 20.0},
                                                         {QStringLiteral("AddTreshold"), 10.0}}));
    SetLegendBox(2, false);
    // Throws away the calls made so far, those of the unticking included, so that the next look
    // begins with the confirm.
    LineCalls();

    Click(QStringLiteral("cmdTresholdOk"));
    Retype(Field("txtMax"), QStringLiteral("15"));
    // Enter confirms while the field still has the focus, so the order of the lines must be
    // restored on confirming too: 15 becomes 20.01 before it is stored.
    QTest::keyClick(&Field("txtMax"), Qt::Key_Return);
    // An exact comparison of doubles: the stored value must be the very number the literal 20.01
    // gives, without a rounding remainder.
    EXPECT_EQ(modGlobal.Threshold.MaxValue, 20.01);
    EXPECT_EQ(Field("txtMax").text(), QStringLiteral("20.01"));
    EXPECT_EQ(LegendLine(1), QStringLiteral("Max 20.01"));
    // Each ticked line is removed by its set number and drawn anew, even the minimum, whose value
    // did not change. The numbers follow the first drawing, so the maximum is 1 and the minimum 3;
    // set 2, the unticked middle, must not appear.
    EXPECT_EQ(LineCalls(),
              (std::vector<std::pair<QString, QVariant>>{{QStringLiteral("removeSet"), 1},
                                                         {QStringLiteral("AddTreshold"), 20.01},
                                                         {QStringLiteral("removeSet"), 3},
                                                         {QStringLiteral("AddTreshold"), 10.0}}));

    // Cancel brings back the stored values, formatted.
    Click(QStringLiteral("cmdTresholdOk"));
    // 1 is in order as a minimum, so it is the cancel and not a correction that brings back 10.00.
    // The maximum returns to the 20.01 confirmed before, not to the 30 from the start.
    Retype(Field("txtMin"), QStringLiteral("1"));
    QTest::keyClick(&Field("txtMin"), Qt::Key_Escape);
    EXPECT_EQ(Field("txtMin").text(), QStringLiteral("10.00"));
    EXPECT_EQ(Field("txtMax").text(), QStringLiteral("20.01"));
    EXPECT_EQ(modGlobal.Threshold.MinValue, 10.0);
    EXPECT_TRUE(LineCalls().empty());
}

TEST_F(SetupValues, TheBoxBuildsTheRowInTheLanguageAndRemovesTheDrawnLines) {
    LocaleService::Pin(QLocale(QLocale::German, QLocale::Germany));
    modGlobal.LanguageBase = LanguageBases::German;
    // With the middle line off the legend still gives its value, Soll 20,00, but the graph gets
    // only the other two lines.
    modGlobal.Threshold.MiddleOn = false;
    LoadWithLines();
    QCheckBox& box = Find<QCheckBox>(QStringLiteral("chkTreshold"));
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_FALSE(Find(QStringLiteral("cmdTresholdOk")).isEnabled());
    EXPECT_FALSE(Find(QStringLiteral("lglLogger")).property("Treshold").toBool());
    box.click();
    EXPECT_EQ(box.checkState(), Qt::Checked);
    EXPECT_TRUE(Find(QStringLiteral("cmdTresholdOk")).isEnabled());
    EXPECT_EQ(LegendLine(2), QStringLiteral("Soll 20,00"));
    EXPECT_EQ(LineCalls(),
              (std::vector<std::pair<QString, QVariant>>{{QStringLiteral("AddTreshold"), 30.0},
                                                         {QStringLiteral("AddTreshold"), 10.0}}));
    box.click();
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_FALSE(Find(QStringLiteral("lglLogger")).property("Treshold").toBool());
    EXPECT_FALSE(Find(QStringLiteral("cmdTresholdOk")).isEnabled());
    // Set numbers count the lines really drawn. Without the middle one the minimum is set 2 here,
    // not 3, and its MinSetID falls back to -1 once it is gone.
    EXPECT_EQ(LineCalls(), (std::vector<std::pair<QString, QVariant>>{{QStringLiteral("removeSet"), 1},
                                                                      {QStringLiteral("removeSet"), 2}}));
    EXPECT_EQ(modGlobal.Threshold.MinSetID, -1);
}

TEST_F(SetupValues, AnEditModeLocksTheRestOfTheViewUntilItEnds) {
    const QString pathOfDump = File(QStringLiteral("00A1B2.tmp"));
    // The list of dumps needs an entry: with none, cboLoggerIDtoClear and cmdClear are disabled
    // anyway and could not show that their lock has ended.
    modGlobal.AppTempPath = folder.path();
    // Type 4 would keep cboComPort disabled after the edit as well, and the check for ended locks
    // would fail.
    modGlobal.ComSettings.Type = 0;
    modGlobal.Threshold.Visible = true;
    LoadWithLines();
    // 0 means locked, 1 enabled, and -1 the same as just before the edit. The button that opened
    // an edit is its confirm button, so cmdScaleValueOk is -1 in zoom mode and 0 in threshold
    // mode.
    const struct {
        const char* control;
        int zoom;      // enabled in zoom edit mode: 1, 0; -1 untouched
        int threshold; // the same in threshold edit mode
    } table[] = {
        {"chkTreshold", -1, 0},
        {"txtScaleValue", 1, 0},
        {"cmdScaleValueCancel", 1, 0},
        {"fraLoggerScaleValue", -1, 0},
        {"cmdScaleValueOk", -1, 0},
        {"fraComType", 0, 0},
        {"cboComPort", -1, 0},
        {"cboComType", -1, 0},
        {"cboLoggerType", 0, 0},
        {"tlbButtons", 0, 0},
        {"fraLoggerIDtoClear", 0, 0},
        {"cboLoggerIDtoClear", 0, 0},
        {"cmdClear", 0, 0},
        {"fraSavePath", 0, 0},
        {"txtSavePath", 0, 0},
        {"cmdSavePath", 0, 0},
        {"cmdHotKey_2", 0, 0},
        {"cmdHotKey_10", 0, 0},
        {"cmdTresholdCancel", -1, 1},
        {"txtMax", -1, 1},
        {"lblMiddle", -1, 1},
        {"txtMin", -1, 1},
        {"chkGraphTable", -1, -1},
        {"lglLogger", -1, -1},
    };
    // A control's own switch, whatever its frame's.
    const auto own = [&](const char* name) {
        // isEnabled() is also false for a child of a disabled frame. Qt sets WA_ForceDisabled only
        // when the widget itself was disabled, so a frame and its contents can be checked apart.
        return !Find(QString::fromLatin1(name)).testAttribute(Qt::WA_ForceDisabled);
    };
    // Both modes run on the same window, so a lock left over from the zoom edit would also disturb
    // the threshold pass.
    for (const bool zoom : {true, false}) {
        SCOPED_TRACE(zoom ? "zoom" : "threshold");
        std::map<std::string, bool> before;
        for (const auto& row : table)
            before[row.control] = own(row.control);
        const QString ok = zoom ? QStringLiteral("cmdScaleValueOk") : QStringLiteral("cmdTresholdOk");
        QLineEdit& field = Field(zoom ? "txtScaleValue" : "txtMax");
        const QPalette desktop = QApplication::palette();
        // In view mode the field looks disabled, with the button colour behind greyed text;
        // opening the edit gives it the normal input colours.
        EXPECT_EQ(field.palette().color(QPalette::Base), desktop.color(QPalette::Button));
        EXPECT_EQ(field.palette().color(QPalette::Text), desktop.color(QPalette::Disabled, QPalette::Text));
        Click(ok);
        EXPECT_EQ(Find<QPushButton>(ok).text(), QStringLiteral("Conf&irm"));
        EXPECT_EQ(field.palette().color(QPalette::Base), desktop.color(QPalette::Base));
        EXPECT_EQ(field.palette().color(QPalette::Text), desktop.color(QPalette::Text));
        for (const auto& row : table) {
            const int expected = zoom ? row.zoom : row.threshold;
            // For chkTreshold the zoom pass compares with the snapshot, since its entry is -1,
            // while the threshold pass demands that it is off.
            EXPECT_EQ(own(row.control), expected < 0 ? before[row.control] : expected == 1) << row.control;
        }
        // Escape cancels the edit; every lock ends and the dumps are listed again.
        QTest::keyClick(&Window(), Qt::Key_Escape);
        EXPECT_EQ(Find<QPushButton>(ok).text(), QStringLiteral("Ed&it"));
        EXPECT_TRUE(boxes.Shown().empty());
        // The zoom field and its cancel button are left out because they are off in view mode too;
        // they are 0 in the threshold column without being released afterwards.
        for (const auto& row : table)
            if ((zoom ? row.zoom : row.threshold) == 0 && std::string(row.control) != "txtScaleValue" &&
                std::string(row.control) != "cmdScaleValueCancel")
                EXPECT_TRUE(own(row.control)) << row.control;
        // Filling the list again leaves no entry chosen.
        EXPECT_EQ(Find<QComboBox>(QStringLiteral("cboLoggerIDtoClear")).currentIndex(), -1);
    }
    // In view mode Escape is the exit button's again.
    boxes.Answer(No);
    QTest::keyClick(&Window(), Qt::Key_Escape);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].style, 36);
}

TEST_F(SetupValues, TheIrDALibraryKeepsThePortListDisabledAfterAnEditMode) {
    LoadWithLines();
    ASSERT_EQ(modGlobal.ComSettings.Type, 4);
    // The threshold edit button is disabled until the box is ticked.
    Find<QCheckBox>(QStringLiteral("chkTreshold")).setChecked(true);
    Click(QStringLiteral("cmdTresholdOk"));
    Click(QStringLiteral("cmdTresholdCancel"));
    // Ending an edit must not simply enable everything it locked: the port list depends on the
    // connection type and stays off for type 4, while the type list comes back.
    EXPECT_FALSE(Find(QStringLiteral("cboComPort")).isEnabled());
    EXPECT_TRUE(Find(QStringLiteral("cboComType")).isEnabled());
}

} // namespace
} // namespace main_tests

